// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// chmlib trusts the sizes and parameters in a help file's headers: a damaged file can
// make it allocate gigabytes or divide by zero while opening. This check reads the
// headers, the directory and the compression parameters itself, and lets a file go to
// chmlib only when those values are within what any help compiler writes.
bool ChmLayoutIsSafe(const std::string& path);
