#include "settings/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <random>

namespace {

constexpr int NameAttempts = 100;

// A name beside path that nothing else uses: path, a dot, six random letters, ".tmp".
std::string NameBeside(const std::string& path) {
  static std::mt19937_64 generator{std::random_device{}()};
  static constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = path + ".";
  for (int i = 0; i < 6; ++i) name += Letters[generator() % Letters.size()];
  return name + ".tmp";
}

// Tries fresh names beside path until create succeeds or fails for a reason other than
// the name being taken; returns the name used, empty on failure (errno says why).
std::string CreateBeside(const std::string& path, const std::function<bool(const std::string&)>& create) {
  for (int attempt = 0; attempt < NameAttempts; ++attempt) {
    std::string name = NameBeside(path);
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

// Replaces target with the bytes of the regular file open as source.
bool CopyInto(int source, const std::string& target) {
  struct stat info {};
  if (::fstat(source, &info) != 0) return false;
  if (!S_ISREG(info.st_mode)) {
    errno = EINVAL;
    return false;
  }
  TFileReplacement copy(target);
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(source, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return copy.Commit();
    if (!copy.Write(std::string_view(buffer, static_cast<std::size_t>(got)))) return false;
  }
}

}  // namespace

TFileReplacement::TFileReplacement(std::string target) : target_(std::move(target)) {
  // Only a file or a link takes a new file's place: a folder, a FIFO or a device is not ours.
  struct stat present {};
  if (::lstat(target_.c_str(), &present) == 0 && !S_ISREG(present.st_mode) && !S_ISLNK(present.st_mode)) {
    errno = S_ISDIR(present.st_mode) ? EISDIR : EINVAL;
    return;
  }
  // O_EXCL with O_CREAT never opens what is already there, a link included.
  temp_ = CreateBeside(target_, [this](const std::string& name) {
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    return fd_ >= 0;
  });
  if (fd_ < 0) return;
  // The new file takes the permissions of the one it replaces.
  struct stat old {};
  if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    const TErrnoKeeper keep;
    ::fchmod(fd_, old.st_mode & 07777);
  }
}

TFileReplacement::~TFileReplacement() {
  const TErrnoKeeper keep;
  Abandon();
}

void TFileReplacement::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  finished_ = false;
}

bool TFileReplacement::Write(std::string_view bytes) {
  while (fd_ >= 0 && !bytes.empty()) {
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
  return fd_ >= 0;
}

bool TFileReplacement::Finish() {
  if (fd_ < 0) return false;
  const bool synced = ::fsync(fd_) == 0;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!synced || !closed) {
    const TErrnoKeeper keep;
    Abandon();
    return false;
  }
  finished_ = true;
  return true;
}

bool TFileReplacement::Commit() {
  if (!finished_ && !Finish()) return false;
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    const TErrnoKeeper keep;
    Abandon();
    return false;
  }
  temp_.clear();
  finished_ = false;
  SyncFolderOf(target_);
  return true;
}

bool ReplaceFile(const std::string& target, std::string_view bytes) {
  TFileReplacement replacement(target);
  return replacement.Write(bytes) && replacement.Commit();
}

bool KeepBackup(const std::string& file, const std::string& backup) {
  // A second name for the old file costs nothing and cannot fail half-way; a link made
  // through a symbolic link names the file itself, so the backup never depends on where
  // that link pointed from.
  const std::string linked = CreateBeside(backup, [&file](const std::string& name) {
    return ::linkat(AT_FDCWD, file.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
  });
  if (!linked.empty()) {
    if (::rename(linked.c_str(), backup.c_str()) == 0) {
      SyncFolderOf(backup);
      return true;
    }
    const TErrnoKeeper keep;
    ::unlink(linked.c_str());
    return false;
  }
  // Across file systems, or where they have no hard links: copy the bytes.
  const int source = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (source < 0) return false;
  const bool copied = CopyInto(source, backup);
  const TErrnoKeeper keep;
  ::close(source);
  return copied;
}
