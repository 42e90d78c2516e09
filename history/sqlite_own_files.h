// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Makes SQLite's file system layer in this process open only this user's own regular
// files (and, read-only, folders for syncing and the system's random source): a link,
// a FIFO or another user's file at a database's name, its log, its journal or its shared
// memory is refused as if unreadable. The check is made on the file that was opened, so
// nothing planted between a look at the name and the open gets in. Called before the
// first database is opened; later calls only tell the result again: false when SQLite's
// layer could not be changed, and no database should then be opened.
bool OpenOnlyOwnFilesInSqlite();
