// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// The game's folder in the user's data folder: $XDG_DATA_HOME/tarv, else
// $HOME/.local/share/tarv, as the XDG rules say (a relative value counts as unset). Without
// a HOME, the home folder the user database gives the user is taken, as a login would have
// set HOME to it; nothing when there is none either, rather than a folder under "/".
// The bytes of the variables are kept as they are, whatever the locale's encoding.
std::optional<std::string> UserDataFolder();

// The current folder as the system names it, byte for byte: the folder the game keeps its
// files in. Qt's current path is text, which cannot hold a name that is not UTF-8, and a
// name spelt back from it leads elsewhere. "." when its name cannot be told.
std::string CurrentFolder();
