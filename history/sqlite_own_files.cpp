// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/sqlite_own_files.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace {

// The devices SQLite's unix layer opens itself, read-only: the random source for the salts
// of its log and the names of temporary files, and the null device that fills the
// standard descriptors when a process starts without them.
constexpr std::array<const char*, 2> SystemDevices{"/dev/urandom", "/dev/null"};

bool Allowed(const char* path, int flags, const struct stat& info) {
  if (S_ISREG(info.st_mode)) return info.st_uid == ::geteuid();
  if ((flags & O_ACCMODE) != O_RDONLY || (flags & O_CREAT) != 0) return false;
  if (S_ISDIR(info.st_mode)) return true;
  return S_ISCHR(info.st_mode) && std::any_of(SystemDevices.begin(), SystemDevices.end(),
                                              [path](const char* device) { return std::strcmp(path, device) == 0; });
}

// In place of open(2) in SQLite's unix layer. O_NONBLOCK only while the file is looked
// at: opening a FIFO to read would wait for a writer.
int OpenOwn(const char* path, int flags, int mode) {
  const int fd = ::open(path, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) return fd;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !Allowed(path, flags, info)) {
    ::close(fd);
    errno = EACCES;
    return -1;
  }
  if ((flags & O_NONBLOCK) == 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

bool OpenOnlyOwnFilesInSqlite() {
  static const bool guarded = [] {
    sqlite3_vfs* layer = sqlite3_vfs_find("unix");
    return layer != nullptr && layer->iVersion >= 3 && layer->xSetSystemCall != nullptr &&
           layer->xSetSystemCall(layer, "open", reinterpret_cast<sqlite3_syscall_ptr>(&OpenOwn)) == SQLITE_OK;
  }();
  return guarded;
}
