// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "settings/stale_temporaries.h"

namespace {

constexpr int NameAttempts = 100;
constexpr mode_t PermissionBits = 0777;

// Tries fresh names beside path until create succeeds or fails for a reason other than
// the name being taken; returns the name used, empty on failure (errno says why).
std::string CreateBeside(const std::string& path, const std::function<bool(const std::string&)>& create) {
  for (int attempt = 0; attempt < NameAttempts; ++attempt) {
    std::string name = TemporaryNameBeside(path);
    if (create(name)) return name;
    if (errno != EEXIST) return {};
  }
  return {};
}

// A rename is only as durable as the folder entry that records it.
void SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Keeps errno across the clean-up calls of a failure.
class TErrnoKeeper {
 public:
  TErrnoKeeper() : error_(errno) {}
  ~TErrnoKeeper() { errno = error_; }
  TErrnoKeeper(const TErrnoKeeper&) = delete;
  TErrnoKeeper& operator=(const TErrnoKeeper&) = delete;

 private:
  int error_;
};

// Replaces target with the bytes of the file open as source, with at most its permissions.
bool CopyInto(int source, const struct stat& info, const std::string& target) {
  TFileReplacement copy(target, info.st_mode & PermissionBits);
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(source, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return copy.Commit();
    if (!copy.Write(std::string_view(buffer, static_cast<std::size_t>(got)))) return false;
  }
}

// A second name for the file open as fd, made through /proc so that it names exactly the
// file that was checked, whatever its name leads to by now; then put in backup's place.
bool LinkInto(int fd, const struct stat& info, const std::string& backup) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  const std::string linked = CreateBeside(backup, [&self](const std::string& name) {
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
  });
  if (linked.empty()) return false;
  const bool renamed = ::rename(linked.c_str(), backup.c_str()) == 0;
  const TErrnoKeeper keep;
  // Renaming onto a second name of the same file does nothing: the backup already was
  // this file (two instances, or an earlier save cut short), and the new name remains.
  struct stat left {};
  if (!renamed || (::lstat(linked.c_str(), &left) == 0 && left.st_dev == info.st_dev && left.st_ino == info.st_ino)) {
    ::unlink(linked.c_str());
  }
  if (renamed) SyncFolderOf(backup);
  return renamed;
}

// Only a file or a link takes a new file's place: a folder, a FIFO or a device is not ours.
// present is what is there (all zero when nothing is); false, errno saying why, otherwise.
bool MayBeReplaced(const std::string& target, struct stat& present) {
  if (::lstat(target.c_str(), &present) != 0) {
    present = {};
    return true;
  }
  if (S_ISREG(present.st_mode) || S_ISLNK(present.st_mode)) return true;
  errno = S_ISDIR(present.st_mode) ? EISDIR : EINVAL;
  return false;
}

}  // namespace

TFileReplacement::TFileReplacement(std::string target) : target_(std::move(target)) {
  struct stat present {};
  if (!MayBeReplaced(target_, present)) return;
  // The old file's permissions count only when they are this user's own choice.
  const bool ownFile = S_ISREG(present.st_mode) && present.st_uid == ::geteuid();
  Create(ownFile ? present.st_mode & PermissionBits : PermissionBits);
}

TFileReplacement::TFileReplacement(std::string target, mode_t permissions) : target_(std::move(target)) {
  struct stat present {};
  if (MayBeReplaced(target_, present)) Create(permissions & PermissionBits);
}

void TFileReplacement::Create(mode_t permissions) {
  RemoveStaleTemporaries(target_);
  // O_EXCL with O_CREAT never opens what is already there, a link included.
  temp_ = CreateBeside(target_, [this](const std::string& name) {
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) return false;
    if (LockNewTemporary(fd_)) return true;
    // Taken by a remover of stale temporaries in the moment between: not ours any more.
    ::close(fd_);
    fd_ = -1;
    errno = EEXIST;
    return false;
  });
  if (fd_ < 0) return;
  // Created with the umask's permissions; narrowed, never widened.
  struct stat created {};
  if (::fstat(fd_, &created) == 0 && (created.st_mode & PermissionBits & ~permissions) != 0) {
    const TErrnoKeeper keep;
    ::fchmod(fd_, created.st_mode & permissions & PermissionBits);
  }
}

TFileReplacement::~TFileReplacement() {
  const TErrnoKeeper keep;
  Abandon();
}

void TFileReplacement::Abandon() {
  // Removed while still locked, so no remover of stale temporaries can mistake it.
  if (!temp_.empty()) ::unlink(temp_.c_str());
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  temp_.clear();
  finished_ = false;
}

bool TFileReplacement::Write(std::string_view bytes) {
  while (fd_ >= 0 && !finished_ && !bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      const TErrnoKeeper keep;
      Abandon();
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return fd_ >= 0 && !finished_;
}

// The file stays open, and so locked, until it is renamed or removed: a second instance
// must not take it for a stale one while the player is asked about the backup.
bool TFileReplacement::Finish() {
  if (fd_ < 0) return false;
  if (finished_) return true;
  if (::fsync(fd_) != 0) {
    const TErrnoKeeper keep;
    Abandon();
    return false;
  }
  finished_ = true;
  return true;
}

bool TFileReplacement::Commit() {
  if (!Finish()) return false;
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    const TErrnoKeeper keep;
    Abandon();
    return false;
  }
  temp_.clear();
  Abandon();  // now only closes it, which releases the lock
  SyncFolderOf(target_);
  return true;
}

bool ReplaceFile(const std::string& target, std::string_view bytes) {
  TFileReplacement replacement(target);
  return replacement.Write(bytes) && replacement.Commit();
}

bool KeepBackup(const std::string& file, const std::string& backup) {
  // O_NOFOLLOW: a link is never backed up, whoever made it; the checks then hold for
  // exactly the file that is open.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool kept = false;
  if (::fstat(fd, &info) != 0) {
    // errno says why
  } else if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
    errno = EPERM;
  } else {
    RemoveStaleTemporaries(backup);
    // Held while the second name exists under a temporary name, so that no remover of
    // stale temporaries in another instance takes it for a killed writer's.
    ::flock(fd, LOCK_EX | LOCK_NB);
    // A second name costs nothing and cannot fail half-way; across file systems, or where
    // there are no hard links, the bytes are copied.
    kept = LinkInto(fd, info, backup) || CopyInto(fd, info, backup);
  }
  const TErrnoKeeper keep;
  ::close(fd);
  return kept;
}
