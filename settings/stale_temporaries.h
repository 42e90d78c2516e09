// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The program writes every file through a temporary beside it: the file's name, a dot, six
// random letters or digits, ".tmp". Its writer holds an exclusive lock (flock) on it from
// the moment it exists until it is renamed into place or removed, so a temporary that
// nobody holds a lock on was left by a writer that was killed or crashed.

// A fresh temporary name beside path.
std::string TemporaryNameBeside(const std::string& path);

// True when name (without folder) is a temporary name of the file named base (without folder).
bool IsTemporaryNameOf(const std::string& name, const std::string& base);

// Removes the temporaries beside path that a killed writer left: only names of the pattern
// above, only regular files (never a link) that this user owns, and only while no writer
// holds its lock on them, so a live writer in another instance keeps its file.
void RemoveStaleTemporaries(const std::string& path);

// Takes the writer's lock on a temporary it has just created; false when that file is no
// longer its own (a remover got to it first, see RemoveStaleTemporaries), so the writer
// must try another name.
bool LockNewTemporary(int fd);
