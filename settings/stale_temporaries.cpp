// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/stale_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string_view>

namespace {

constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t RandomLetters = 6;
constexpr std::string_view Suffix = ".tmp";

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A regular file of this user, not a link: the only kind of temporary the program makes.
bool IsOwnRegularFile(const struct stat& info) { return S_ISREG(info.st_mode) && info.st_uid == ::geteuid(); }

// Removes the entry when it is still the file that was examined and no writer holds it.
void RemoveIfStale(int folder, const char* name) {
  struct stat before {};
  if (::fstatat(folder, name, &before, AT_SYMLINK_NOFOLLOW) != 0 || !IsOwnRegularFile(before)) return;
  const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {};
  struct stat now {};
  // The lock is held while the name is removed: a writer that created the file a moment
  // ago then finds it unlinked once it gets the lock, and takes another name.
  if (::fstat(fd, &opened) == 0 && SameFile(opened, before) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(now, opened)) {
    ::unlinkat(folder, name, 0);
  }
  ::close(fd);
}

}  // namespace

std::string TemporaryNameBeside(const std::string& path) {
  static std::mt19937_64 generator{std::random_device{}()};
  std::string name = path + ".";
  for (std::size_t i = 0; i < RandomLetters; ++i) name += Letters[generator() % Letters.size()];
  return name += Suffix;
}

bool IsTemporaryNameOf(const std::string& name, const std::string& base) {
  if (name.size() != base.size() + 1 + RandomLetters + Suffix.size()) return false;
  if (!name.starts_with(base) || name[base.size()] != '.' || !name.ends_with(Suffix)) return false;
  const std::string_view letters = std::string_view(name).substr(base.size() + 1, RandomLetters);
  return letters.find_first_not_of(Letters) == std::string_view::npos;
}

void RemoveStaleTemporaries(const std::string& path) {
  const int error = errno;
  const std::string base = NameOf(path);
  if (DIR* folder = ::opendir(FolderOf(path).c_str())) {
    while (const dirent* entry = ::readdir(folder)) {
      if (IsTemporaryNameOf(entry->d_name, base)) RemoveIfStale(::dirfd(folder), entry->d_name);
    }
    ::closedir(folder);
  }
  errno = error;
}

bool LockNewTemporary(int fd) {
  struct stat info {};
  return ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0;
}
