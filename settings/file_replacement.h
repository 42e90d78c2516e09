// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

// Replaces a file so that its name always holds either the old bytes or the new ones,
// whole. The new bytes go into a file beside the target, with a name of its own that is
// created exclusively (a link or file planted there is never followed or reused), are
// flushed to the disk, and only then renamed over the target. A replacement that is
// abandoned, or fails, removes its file and leaves the target as it was; temporaries that
// killed writers left beside the target are removed first (see stale_temporaries.h).
//
// The new file's permissions are those a new file gets (the umask's), narrowed to the old
// file's when that is a regular file of this user's, reached without a link; never a
// set-user-id, set-group-id or sticky bit, nothing taken from another user's file.
//
// The steps are separate so a caller can act between "the new file is complete" and "the
// target is replaced", e.g. keep a backup of the old file.
class TFileReplacement {
 public:
  explicit TFileReplacement(std::string target);
  // As above, but narrowed to these permission bits instead of the old file's.
  TFileReplacement(std::string target, mode_t permissions);
  ~TFileReplacement();
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;

  // False when the new file could not be created, or the target is neither a file nor a
  // link (errno says why).
  bool IsOpen() const { return fd_ >= 0; }
  // Appends bytes; false, and the file is abandoned, when they cannot all be written.
  bool Write(std::string_view bytes);
  // Flushes and closes the new file; false, and the file is abandoned, on failure.
  bool Finish();
  // Renames the finished file over the target; false, and the file is abandoned, on failure.
  bool Commit();

 private:
  void Create(mode_t permissions);
  void Abandon();

  std::string target_;
  std::string temp_;
  int fd_ = -1;
  bool finished_ = false;
};

// The whole replacement in one step; false (errno says why) when the target was left as it was.
bool ReplaceFile(const std::string& target, std::string_view bytes);

// Makes backup a copy of file (a second name for it where the file system allows, else a
// new file with its bytes and at most its permissions), replacing what backup held before
// in one step. file is not touched. Only a regular file that this user owns, named without
// a link, is copied: anything else could be another user's, planted to be copied where he
// can read it. False (errno says why) when no copy was made; backup is then as it was.
bool KeepBackup(const std::string& file, const std::string& backup);
