// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "settings/stale_temporaries.h"
#include "tests/settings/settings_file_fixture.h"

namespace {

namespace fs = std::filesystem;

// A user id that is not this process's: files of another user, made by chown as root.
constexpr uid_t Stranger = 54321;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Umask {
 public:
  explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
  ~Umask() { ::umask(saved_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t saved_;
};

using FileReplacementTest = SettingsFileTest;

// The replacement is never more open than the old file and the umask allow, carries no
// set-user-id, set-group-id or sticky bit, and takes nothing from a file of another user's
// or from the target of a link.
TEST_F(FileReplacementTest, PermissionsNeverGrowNorComeFromAnotherUser) {
  struct Case {
    const char* what;
    mode_t old;
    bool stranger;  // the old file is another user's
    bool link;      // the old name is a link to the file
    mode_t expected;
  };
  const Case cases[] = {
      {"set-user-id program", 04755, false, false, 0644},
      {"set-group-id and sticky", 03777, false, false, 0644},
      {"open to everyone", 0777, false, false, 0644},
      {"private", 0600, false, false, 0600},
      {"group may read", 0640, false, false, 0640},
      {"another user's set-user-id program", 04755, true, false, 0644},
      {"another user's private file", 0600, true, false, 0644},
      {"link to a private file", 0600, false, true, 0644},
      {"link to a set-user-id program", 04777, false, true, 0644},
  };
  const Umask mask(022);
  const fs::path target = dir_ / "file";
  const fs::path linked = dir_ / "linked";
  std::string skipped;
  for (const Case& c : cases) {
    if (c.stranger && ::geteuid() != 0) {
      skipped += std::string(" '") + c.what + "'";
      continue;
    }
    fs::remove(target);
    fs::remove(linked);
    const fs::path old = c.link ? linked : target;
    Write(old, "old");
    if (c.stranger) {
      ASSERT_EQ(::chown(old.c_str(), Stranger, Stranger), 0);
    }
    ASSERT_EQ(::chmod(old.c_str(), c.old), 0);
    if (c.link) fs::create_symlink(linked, target);
    ASSERT_TRUE(ReplaceFile(target.string(), "new")) << c.what;
    EXPECT_EQ(Read(target), "new") << c.what;
    EXPECT_EQ(ModeOf(target), c.expected) << c.what << std::oct << " got " << ModeOf(target);
    EXPECT_EQ(ModeOf(old), c.link ? c.old : ModeOf(target)) << c.what;
  }
  if (!skipped.empty()) GTEST_SKIP() << "not root, so no file of another user for:" << skipped;
}

// Another user plants "tarv.sav" as a link to a private file: the backup would copy it
// where he can read it. Only a regular file of this user's, not a link, is backed up.
TEST_F(FileReplacementTest, BackupIsMadeOnlyOfTheUsersOwnFileNamedWithoutALink) {
  const fs::path secret = dir_ / "secret";
  Write(secret, "private");
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  const fs::path sav = dir_ / "tarv.sav";
  const fs::path bak = dir_ / "tarv.bak";
  fs::create_symlink(secret, sav);
  Write(bak, "planted");
  ASSERT_EQ(::chmod(bak.c_str(), 0666), 0);
  EXPECT_FALSE(KeepBackup(sav.string(), bak.string()));
  EXPECT_EQ(Read(bak), "planted");
  EXPECT_EQ(fs::hard_link_count(secret), 1u);
  EXPECT_EQ(ModeOf(secret), 0600u);
  EXPECT_EQ(Entries(dir_), (std::vector<std::string>{"secret", "tarv.bak", "tarv.sav"}));

  if (::geteuid() != 0) GTEST_SKIP() << "not root: another user's file cannot be made";
  fs::remove(sav);
  Write(sav, "his game");
  ASSERT_EQ(::chown(sav.c_str(), Stranger, Stranger), 0);
  EXPECT_FALSE(KeepBackup(sav.string(), bak.string()));
  EXPECT_EQ(Read(bak), "planted");
}

// The backup is a new file with the old file's permissions at most, never those of a file
// planted under the backup's name; across file systems too, where its bytes are copied.
TEST_F(FileReplacementTest, BackupHasTheOldFilesPermissionsAtMost) {
  const Umask mask(022);
  const fs::path sav = dir_ / "tarv.sav";
  Write(sav, "game");
  ASSERT_EQ(::chmod(sav.c_str(), 0600), 0);
  std::vector<fs::path> backups = {dir_ / "tarv.bak"};
  // /dev/shm is another file system here: no second name for the file, a copy instead.
  std::optional<fs::path> elsewhere;
  struct stat shm {};
  struct stat here {};
  if (::stat("/dev/shm", &shm) == 0 && ::stat(dir_.c_str(), &here) == 0 && shm.st_dev != here.st_dev) {
    std::string pattern = "/dev/shm/tarv-backup-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    elsewhere = pattern;
    backups.push_back(*elsewhere / "tarv.bak");
  }
  for (const fs::path& bak : backups) {
    Write(bak, "planted");
    ASSERT_EQ(::chmod(bak.c_str(), 0666), 0);
    ASSERT_TRUE(KeepBackup(sav.string(), bak.string())) << bak;
    EXPECT_EQ(Read(bak), "game") << bak;
    EXPECT_EQ(ModeOf(bak), 0600u) << bak;
    EXPECT_EQ(Entries(bak.parent_path()).size(), bak.parent_path() == dir_ ? 2u : 1u) << bak;
  }
  if (elsewhere) fs::remove_all(*elsewhere);
  if (!elsewhere) GTEST_SKIP() << "/dev/shm is not another file system: the copy was not tried";
}

// After an interrupted save, or with two instances, "tarv.bak" may already be a second
// name of "tarv.sav": making the backup again leaves nothing behind.
TEST_F(FileReplacementTest, BackupThatIsAlreadyTheFileLeavesNoTemporary) {
  const fs::path sav = dir_ / "tarv.sav";
  const fs::path bak = dir_ / "tarv.bak";
  Write(sav, "game");
  fs::create_hard_link(sav, bak);
  ASSERT_TRUE(KeepBackup(sav.string(), bak.string()));
  EXPECT_EQ(Read(bak), "game");
  EXPECT_EQ(Entries(dir_), (std::vector<std::string>{"tarv.bak", "tarv.sav"}));
  ASSERT_TRUE(ReplaceFile(sav.string(), "new game"));
  EXPECT_EQ(Read(bak), "game");
  EXPECT_EQ(Entries(dir_), (std::vector<std::string>{"tarv.bak", "tarv.sav"}));
}

// A writer that was killed leaves its temporary: the next write of the same file removes
// it, and only what the program can tell is its own and dead.
TEST_F(FileReplacementTest, StaleTemporariesOfTheFileAreRemovedAndNothingElse) {
  const fs::path sav = dir_ / "tarv.sav";
  Write(sav, "game");
  Write(dir_ / "tarv.sav.Ab12Cd.tmp", "killed writer's");
  Write(dir_ / "tarv.sav.Live01.tmp", "live writer's");
  const int live = ::open((dir_ / "tarv.sav.Live01.tmp").c_str(), O_RDONLY);
  ASSERT_GE(live, 0);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  Write(dir_ / "other.sav.Ab12Cd.tmp", "another file's");
  Write(dir_ / "tarv.sav.Ab12C.tmp", "not the pattern");
  Write(dir_ / "tarv.sav.Ab12C!.tmp", "not the pattern");
  fs::create_directory(dir_ / "tarv.sav.Folder.tmp");
  Write(dir_ / "target", "kept");
  fs::create_symlink(dir_ / "target", dir_ / "tarv.sav.Link01.tmp");
  const bool root = ::geteuid() == 0;
  if (root) {
    Write(dir_ / "tarv.sav.Other1.tmp", "another user's");
    ASSERT_EQ(::chown((dir_ / "tarv.sav.Other1.tmp").c_str(), Stranger, Stranger), 0);
  }

  ASSERT_TRUE(ReplaceFile(sav.string(), "new game"));
  std::vector<std::string> expected = {"other.sav.Ab12Cd.tmp",
                                       "target",
                                       "tarv.sav",
                                       "tarv.sav.Ab12C!.tmp",
                                       "tarv.sav.Ab12C.tmp",
                                       "tarv.sav.Folder.tmp",
                                       "tarv.sav.Link01.tmp",
                                       "tarv.sav.Live01.tmp"};
  if (root) expected.push_back("tarv.sav.Other1.tmp");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(dir_), expected);
  EXPECT_EQ(Read(dir_ / "target"), "kept");

  // Once its writer is gone, the live one is stale too.
  ::close(live);
  ASSERT_TRUE(ReplaceFile(sav.string(), "newer game"));
  EXPECT_FALSE(fs::exists(dir_ / "tarv.sav.Live01.tmp"));
}

TEST(TemporaryNames, PatternBesideTheFile) {
  const std::string name = TemporaryNameBeside("/some/where/tarv.sav");
  ASSERT_TRUE(name.starts_with("/some/where/tarv.sav."));
  EXPECT_TRUE(IsTemporaryNameOf(name.substr(12), "tarv.sav"));
  EXPECT_FALSE(IsTemporaryNameOf(name.substr(12), "tarv.sa"));
  EXPECT_FALSE(IsTemporaryNameOf("tarv.sav.abcdef.tmpx", "tarv.sav"));
  EXPECT_FALSE(IsTemporaryNameOf("tarv.sav.abc/ef.tmp", "tarv.sav"));
}

// Runs work in a child process that is killed as it enters its system call number call
// (counted from 1); true when it was killed, false when work ended first.
bool KilledAtSystemCall(int call, const std::function<void()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    ::raise(SIGSTOP);
    work();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  int entered = 0;
  bool entering = true;
  for (;;) {
    ::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) || WIFSIGNALED(status)) return false;
    if (!WIFSTOPPED(status) || WSTOPSIG(status) != (SIGTRAP | 0x80)) continue;
    if (entering && ++entered == call) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return true;
    }
    entering = !entering;
  }
}

bool CanTrace() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0 ? 0 : 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// kill -9 at every step of a write: the file always holds the old or the new bytes, whole,
// and the next write leaves nothing of the killed one behind.
TEST_F(FileReplacementTest, KilledAtEveryStepTheFileIsOldOrNewAndNoTraceOutlivesTheNextWrite) {
  if (!CanTrace()) GTEST_SKIP() << "this process may not trace its children";
  const fs::path file = dir_ / "Tarv.ini";
  const std::string old = "[Options]\nMoney=50\n";
  const std::string fresh = "[Options]\nMoney=100\n" + std::string(100000, ';');
  int call = 1;
  for (; call < 1000; ++call) {
    Write(file, old);
    if (!KilledAtSystemCall(call, [&] { ReplaceFile(file.string(), fresh); })) break;
    const std::string now = Read(file);
    EXPECT_TRUE(now == old || now == fresh) << "killed at system call " << call;
    ASSERT_TRUE(ReplaceFile(file.string(), old));
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"Tarv.ini"}) << "killed at system call " << call;
  }
  EXPECT_GT(call, 5);
  EXPECT_EQ(Read(file), fresh);
}

// The same for a save with its backup: the game's name holds the old or the new game, the
// backup the game before, and once the new game is in place the backup holds the old one.
TEST_F(FileReplacementTest, KilledAtEveryStepOfASaveTheGameAndItsBackupStayWhole) {
  if (!CanTrace()) GTEST_SKIP() << "this process may not trace its children";
  const fs::path sav = dir_ / "tarv.sav";
  const fs::path bak = dir_ / "tarv.bak";
  const auto save = [&](const std::string& game) {
    TFileReplacement replacement(sav.string());
    if (replacement.Write(game) && replacement.Finish() && KeepBackup(sav.string(), bak.string())) {
      replacement.Commit();
    }
  };
  int call = 1;
  for (; call < 1000; ++call) {
    Write(bak, "older game");
    Write(sav, "old game");
    if (!KilledAtSystemCall(call, [&] { save("new game"); })) break;
    const std::string game = Read(sav);
    const std::string backup = Read(bak);
    EXPECT_TRUE(game == "old game" || game == "new game") << "killed at system call " << call;
    EXPECT_TRUE(backup == "older game" || backup == "old game") << "killed at system call " << call;
    if (game == "new game") {
      EXPECT_EQ(backup, "old game") << "killed at system call " << call;
    }
    save("next game");
    EXPECT_EQ(Read(sav), "next game");
    EXPECT_EQ(Read(bak), game);
    EXPECT_EQ(Entries(dir_), (std::vector<std::string>{"tarv.bak", "tarv.sav"})) << "killed at system call " << call;
  }
  EXPECT_GT(call, 10);
  EXPECT_EQ(Read(sav), "new game");
  EXPECT_EQ(Read(bak), "old game");
}

}  // namespace
