// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "net/protocol.h"

// The network table's own words, in English (0) or Russian (1): why the host refused a
// message or ended a connection. The table's own words come from its presenter.
std::string RefusalText(TRefuseReason reason, uint16_t language);
std::string ClosedText(TCloseReason reason, uint16_t language);
