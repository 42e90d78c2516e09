// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "settings/ini_file.h"

// Where the main window was when the program last closed, in screen pixels.
struct TWindowGeometry {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  bool Maximized = false;

  friend bool operator==(const TWindowGeometry&, const TWindowGeometry&) = default;
};

// The [Window] section of the settings file; none when a key is missing or not a number,
// or the size is not positive.
std::optional<TWindowGeometry> ReadWindowGeometry(const TIniFile& file);

// Stores the place in one update of the file; throws TIniWriteError, leaving the file as it
// was, when it cannot.
void WriteWindowGeometry(TIniFile& file, const TWindowGeometry& geometry);
