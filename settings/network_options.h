// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "settings/ini_file.h"

inline constexpr uint16_t DefaultNetworkPort = 7345;

// The [Network] section of the settings file: the port a hosted table listens on and a
// joined one is looked for at; anything but a number from 1 to 65535 gives the default.
uint16_t ReadNetworkPort(const TIniFile& file);

// Stores the port; throws TIniWriteError, leaving the file as it was, when it cannot.
void WriteNetworkPort(TIniFile& file, uint16_t port);
