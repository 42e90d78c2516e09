#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "game/table_sound.h"

// The table's sounds through libcanberra, from WAV files in one folder (deal.wav,
// bet.wav, ...). libcanberra opens the sound device and reads the file on the thread
// that asks, which takes milliseconds, so the requests go to a thread of this object's
// own: asking for a sound costs the table next to nothing. Without a sound device or
// without the files nothing is heard and nothing is said: the sound library's complaints
// on the terminal are silenced.
class TCanberraSounds final : public TSoundOutput {
 public:
  // Told on the sounds' thread when libcanberra is done with a sound: it has played to
  // its end (true), or could not be played (false).
  using TDone = std::function<void(TTableSound sound, bool played)>;

  explicit TCanberraSounds(std::string folder, TDone done = {});
  ~TCanberraSounds();
  TCanberraSounds(const TCanberraSounds&) = delete;
  TCanberraSounds& operator=(const TCanberraSounds&) = delete;

  void Play(TTableSound sound) override;

  // The file of a sound in folder.
  static std::string FileOf(const std::string& folder, TTableSound sound);

 private:
  void Run();

  const std::string folder_;
  const TDone done_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<TTableSound> waiting_;
  bool stopping_ = false;
  std::thread thread_;  // started by the first sound
};
