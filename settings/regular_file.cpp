// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

// Checks the type on the open descriptor, so the file examined is the one read, then appends block
// by block until the file ends, a read fails or the limit is passed. After a failed read, bytes
// keeps what came before it.
TFileReadResult ReadRegularFile(const std::string& path, std::size_t limit, std::string& bytes, bool& more) {
  bytes.clear();
  more = false;
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? TFileReadResult::Missing : TFileReadResult::CannotOpen;
  struct stat info {};
  TFileReadResult result = TFileReadResult::Read;
  if (::fstat(fd, &info) != 0) {
    result = TFileReadResult::CannotOpen;
  } else if (!S_ISREG(info.st_mode)) {
    result = TFileReadResult::NotRegular;
  } else {
    char buffer[4096];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        result = TFileReadResult::ReadFailed;
        break;
      }
      if (got == 0) break;
      // bytes never exceeds limit, so this cannot wrap. At limit 10 with 10 held, room is 0: one
      // further byte sets more.
      const std::size_t room = limit - bytes.size();
      bytes.append(buffer, std::min(room, static_cast<std::size_t>(got)));
      if (static_cast<std::size_t>(got) > room) {
        more = true;
        break;
      }
    }
  }
  // close could overwrite the reason of a failure.
  const int error = errno;
  ::close(fd);
  errno = error;
  return result;
}
