// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/seat_role.h"

// Fills every seat with the same computer player; the classic table then puts a person in seat 0.
TSeatRoles OnePersonTable(TPlayerKind kind) {
  TSeatRoles roles = ComputerTable(kind);
  roles[0] = TSeatRole::Person();
  return roles;
}

TSeatRoles ComputerTable(TPlayerKind kind) {
  TSeatRoles roles;
  roles.fill(TSeatRole::Computer(ComputerPlayer(kind)));
  return roles;
}
