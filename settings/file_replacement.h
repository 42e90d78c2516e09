#pragma once

#include <string>
#include <string_view>

// Replaces a file so that its name always holds either the old bytes or the new ones,
// whole. The new bytes go into a file beside the target, with a name of its own that is
// created exclusively (a link or file planted there is never followed or reused), are
// flushed to the disk, and only then renamed over the target. A replacement that is
// abandoned, or fails, removes its file and leaves the target as it was.
//
// The steps are separate so a caller can act between "the new file is complete" and "the
// target is replaced", e.g. keep a backup of the old file.
class TFileReplacement {
 public:
  explicit TFileReplacement(std::string target);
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
  void Abandon();

  std::string target_;
  std::string temp_;
  int fd_ = -1;
  bool finished_ = false;
};

// The whole replacement in one step; false (errno says why) when the target was left as it was.
bool ReplaceFile(const std::string& target, std::string_view bytes);

// Makes backup a copy of file (a second name for it where the file system allows, else a
// copy of its bytes), replacing what backup held before in one step. file is not touched.
// False (errno says why) when no copy could be made; backup is then as it was.
bool KeepBackup(const std::string& file, const std::string& backup);
