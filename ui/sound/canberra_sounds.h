// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "game/table_sound.h"
#include "ui/sound/sound_module.h"

// The calls the sounds play through: those of the sound module, or a test's.
struct TSoundLibrary {
  TSoundOpen Open = nullptr;
  TSoundPlay Play = nullptr;
};

// The table's sounds through libcanberra, from WAV files in one folder (deal.wav,
// bet.wav, ...). libcanberra opens the sound device and reads the file on the thread
// that asks, which takes milliseconds, so the requests go to a thread of this object's
// own: asking for a sound costs the table next to nothing. libcanberra itself lives in a
// module loaded by the first sound, so a game without sounds never loads it.
//
// Every request is heard: a sound starts beside those still playing, or, where the device
// takes one at a time, as soon as the one before ends. Only regular files are played, and
// none is opened in a way that could wait (a pipe planted as a sound is refused). Without a
// sound device or without the files nothing is heard and nothing is said: the sound
// library's complaints on the terminal are silenced.
class TCanberraSounds final : public TSoundOutput {
 public:
  // Told when a sound is done: it has played to its end (true), or could not be played
  // (false). Told on a thread of the sounds, possibly after this object is gone.
  using TDone = std::function<void(TTableSound sound, bool played)>;
  // Called on the sounds' thread at the first sound; calls left null play nothing.
  using TLoad = std::function<TSoundLibrary()>;

  TCanberraSounds(std::string folder, TLoad load, TDone done = {});
  ~TCanberraSounds();
  TCanberraSounds(const TCanberraSounds&) = delete;
  TCanberraSounds& operator=(const TCanberraSounds&) = delete;

  void Play(TTableSound sound) override;

  // The file of a sound in folder.
  static std::string FileOf(const std::string& folder, TTableSound sound);
  // Loads the sound module from this file, once for the whole run.
  static TLoad Module(std::string file);

  struct TShared;  // what the sounds still playing need, which may outlive this object

 private:
  void Run();
  bool Start(TTableSound sound);
  int File(TTableSound sound);

  const std::string folder_;
  const TLoad load_;
  TSoundLibrary library_;
  void* context_ = nullptr;
  std::array<int, 6> files_;  // opened at the first use of each, -1 until then or if refused
  std::shared_ptr<TShared> shared_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<TTableSound> waiting_;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;  // started by the first sound
};
