#pragma once

#include <string>

// The folder of the table's sounds: "sounds" beside the program (a build tree), else the
// installed data folder found from the program's folder, as the help file is, so that an
// installed tree can move. Never the current folder: a file there may have been planted.
std::string SoundFolder();
