// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sound/canberra_sounds.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <utility>

namespace {
// More sounds than a table makes at once: while the device is slow to open, older
// requests are not worth playing late.
constexpr std::size_t MostWaiting = 8;
// How long a sound the device cannot take beside another waits for it to end.
constexpr auto LongestWait = std::chrono::seconds(2);

constexpr std::array<const char*, 6> FileNames{"deal.wav", "bet.wav", "drop.wav", "open.wav", "won.wav", "svara.wav"};

struct TPlaying {
  std::shared_ptr<TCanberraSounds::TShared> Shared;
  TTableSound Sound;
};
}  // namespace

struct TCanberraSounds::TShared {
  TDone Done;
  std::mutex Mutex;
  std::condition_variable Ended;
  int Playing = 0;
  uint64_t Finished = 0;  // sounds done since the start

  static void Finish(void* data, int played) {
    const std::unique_ptr<TPlaying> playing(static_cast<TPlaying*>(data));
    TShared& shared = *playing->Shared;
    {
      const std::lock_guard lock(shared.Mutex);
      --shared.Playing;
      ++shared.Finished;
    }
    shared.Ended.notify_all();
    if (shared.Done) shared.Done(playing->Sound, played != 0);
  }
};

TCanberraSounds::TCanberraSounds(std::string folder, TLoad load, TDone done)
    : folder_(std::move(folder)), load_(std::move(load)), shared_(std::make_shared<TShared>()) {
  files_.fill(-1);
  shared_->Done = std::move(done);
}

TCanberraSounds::~TCanberraSounds() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  // Taken once so that a wait for a sound's end sees the stop or is woken by it.
  { const std::lock_guard lock(shared_->Mutex); }
  shared_->Ended.notify_all();
  if (thread_.joinable()) thread_.join();
  for (const int file : files_) {
    if (file >= 0) close(file);
  }
}

std::string TCanberraSounds::FileOf(const std::string& folder, TTableSound sound) {
  return folder + '/' + FileNames.at(static_cast<std::size_t>(sound));
}

TCanberraSounds::TLoad TCanberraSounds::Module(std::string file) {
  return [file = std::move(file)] {
    // Never unloaded: sounds finish on the module's threads.
    void* const module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return TSoundLibrary{};
    return TSoundLibrary{reinterpret_cast<TSoundOpen>(dlsym(module, "tarv_sound_open")),
                         reinterpret_cast<TSoundPlay>(dlsym(module, "tarv_sound_play"))};
  };
}

void TCanberraSounds::Play(TTableSound sound) {
  {
    const std::lock_guard lock(mutex_);
    if (waiting_.size() == MostWaiting) waiting_.pop_front();
    waiting_.push_back(sound);
    if (!thread_.joinable()) thread_ = std::thread(&TCanberraSounds::Run, this);
  }
  wake_.notify_one();
}

// The sound's file, opened once, only if it is a regular file: without waiting (a pipe would
// hold the opener until someone writes to it) and not through a link.
int TCanberraSounds::File(TTableSound sound) {
  int& file = files_.at(static_cast<std::size_t>(sound));
  if (file >= 0) return file;
  file = open(FileOf(folder_, sound).c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  struct stat status {};
  if (file >= 0 && (fstat(file, &status) != 0 || !S_ISREG(status.st_mode))) {
    close(file);
    file = -1;
  }
  return file;
}

bool TCanberraSounds::Start(TTableSound sound) {
  const int file = File(sound);
  if (!context_ || !library_.Play || file < 0) return false;
  // The library opens the file by name: this name is the very file checked above.
  const std::string name = "/proc/self/fd/" + std::to_string(file);
  {
    const std::lock_guard lock(shared_->Mutex);
    ++shared_->Playing;
  }
  auto* playing = new TPlaying{shared_, sound};
  if (library_.Play(context_, 1, name.c_str(), &TShared::Finish, playing)) return true;
  delete playing;
  const std::lock_guard lock(shared_->Mutex);
  --shared_->Playing;
  return false;
}

void TCanberraSounds::Run() {
  // Loaded and opened on this thread, at the first sound: a run without sounds never
  // touches the library or the device.
  if (load_) library_ = load_();
  if (library_.Open) context_ = library_.Open();
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_) return;
    const TTableSound sound = waiting_.front();
    waiting_.pop_front();
    lock.unlock();
    bool started = Start(sound);
    // A device that plays one sound at a time refuses the next while one plays: it waits
    // for the end of one.
    for (;;) {
      std::unique_lock playing(shared_->Mutex);
      if (started || shared_->Playing == 0) break;
      const uint64_t finished = shared_->Finished;
      const bool ended =
          shared_->Ended.wait_for(playing, LongestWait, [&] { return shared_->Finished != finished || stopping_; });
      playing.unlock();
      if (!ended || stopping_) break;
      started = Start(sound);
    }
    if (!started && shared_->Done) shared_->Done(sound, false);
    lock.lock();
  }
}
