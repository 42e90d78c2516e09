// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The folder of the table's sounds: "sounds" beside the program (a build tree), else the
// installed data folder found from the program's folder, as the help file is, so that an
// installed tree can move. Never the current folder: a file there may have been planted.
std::string SoundFolder();

// The module that plays them, found the same way: beside the program, else in the
// installed library folder.
std::string SoundModule();
// The module of the network table, found the same way.
std::string NetworkModule();
