// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/user_data_folder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or unsets an environment variable for the life of the object.
class Environment {
 public:
  Environment(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~Environment() {
    if (saved_) {
      ::setenv(name_, saved_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// The data folder follows XDG_DATA_HOME, then HOME, byte for byte; without a usable HOME
// it is the user database's home folder, never a folder under "/".
TEST(UserDataFolder, FollowsTheEnvironmentAndTheUserDatabase) {
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_NE(user, nullptr);
  const std::string home = user->pw_dir;
  struct Case {
    std::optional<std::string> dataHome, home;
    std::string expected;
  };
  const Case cases[] = {
      {"/data", "/home/me", "/data/tarv"},
      {"/data home/\xFF\xFE\xC3", "/home/me", "/data home/\xFF\xFE\xC3/tarv"},
      {"data", "/home/me", "/home/me/.local/share/tarv"},
      {"", "/home/\xE9t\xE9", "/home/\xE9t\xE9/.local/share/tarv"},
      {std::nullopt, "/home/me", "/home/me/.local/share/tarv"},
      {std::nullopt, std::nullopt, home + "/.local/share/tarv"},
      {std::nullopt, "", home + "/.local/share/tarv"},
      {std::nullopt, "relative", home + "/.local/share/tarv"},
      {"/data", std::nullopt, "/data/tarv"},
  };
  for (const Case& c : cases) {
    const Environment dataHome("XDG_DATA_HOME", c.dataHome);
    const Environment homeVariable("HOME", c.home);
    EXPECT_EQ(UserDataFolder(), c.expected) << c.dataHome.value_or("(unset)") << " " << c.home.value_or("(unset)");
  }
}

}  // namespace
