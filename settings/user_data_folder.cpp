// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/user_data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// Finds the folders the game works with from the environment, the user database and the system.
// AbsolutePath screens each candidate for the data folder, so null, empty and relative values are
// refused alike.
std::optional<std::string> AbsolutePath(const char* path) {
  if (path == nullptr || path[0] != '/') return std::nullopt;
  return std::string(path);
}

std::optional<std::string> HomeFolder() {
  if (auto home = AbsolutePath(std::getenv("HOME"))) return home;
  // The record is in storage the C library may reuse, so pw_dir is copied into a string at once.
  const passwd* user = ::getpwuid(::getuid());
  return user ? AbsolutePath(user->pw_dir) : std::nullopt;
}

}  // namespace

std::optional<std::string> UserDataFolder() {
  std::optional<std::string> dataHome = AbsolutePath(std::getenv("XDG_DATA_HOME"));
  if (!dataHome) {
    dataHome = HomeFolder();
    if (!dataHome) return std::nullopt;
    *dataHome += "/.local/share";
  }
  return *dataHome + "/tarv";
}

std::string CurrentFolder() {
  std::error_code error;
  // With an error_code a failure does not throw but gives an empty path, hence the check below.
  std::string folder = std::filesystem::current_path(error).string();
  return error ? std::string(".") : folder;
}
