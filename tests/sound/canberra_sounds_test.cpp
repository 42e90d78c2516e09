// SPDX-License-Identifier: GPL-3.0-or-later
// The sounds through libcanberra itself, loaded from the sound module as the program loads
// it. CTest runs the cases "Device" on an ALSA device that plays into nothing, the cases
// "Silent" on a machine without a sound card, and the cases "Queue" on a stand-in device
// that plays one sound at a time.
#include "ui/sound/canberra_sounds.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

namespace {
using TOutcome = std::pair<TTableSound, bool>;
using namespace std::chrono_literals;

constexpr TTableSound AllSounds[] = {TTableSound::Deal, TTableSound::Bet,    TTableSound::Drop,
                                     TTableSound::Open, TTableSound::PotWon, TTableSound::Svara};

// What each sound came to, in the order they ended; a deadline keeps a lost sound from
// hanging the test.
class TOutcomes {
 public:
  TCanberraSounds::TDone Recorder() {
    return [this](TTableSound sound, bool played) {
      const std::lock_guard lock(mutex_);
      outcomes_.emplace_back(sound, played);
      told_.notify_all();
    };
  }
  std::vector<TOutcome> WaitFor(std::size_t count) {
    std::unique_lock lock(mutex_);
    told_.wait_for(lock, 30s, [&] { return outcomes_.size() >= count; });
    return outcomes_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable told_;
  std::vector<TOutcome> outcomes_;
};

TCanberraSounds::TLoad Canberra() { return TCanberraSounds::Module(TARV_SOUND_MODULE); }

// Asks for the sounds one after another, `gap` apart, and waits for what each came to.
std::vector<TOutcome> PlayEach(const std::string& folder, const std::vector<TTableSound>& sounds,
                               TCanberraSounds::TLoad load, std::chrono::milliseconds gap = 0ms) {
  TOutcomes outcomes;
  std::vector<TOutcome> told;
  {
    TCanberraSounds output(folder, std::move(load), outcomes.Recorder());
    for (TTableSound sound : sounds) {
      output.Play(sound);
      std::this_thread::sleep_for(gap);
    }
    told = outcomes.WaitFor(sounds.size());
  }
  std::sort(told.begin(), told.end());
  return told;
}

std::vector<TOutcome> Every(const std::vector<TTableSound>& sounds, bool played) {
  std::vector<TOutcome> every;
  for (TTableSound sound : sounds) every.emplace_back(sound, played);
  std::sort(every.begin(), every.end());
  return every;
}

const std::vector<TTableSound> Shipped(std::begin(AllSounds), std::end(AllSounds));
// Three drops and a bet within 100 ms, as computer players decide without a pause.
const std::vector<TTableSound> QuickDecisions{TTableSound::Drop, TTableSound::Drop, TTableSound::Drop,
                                              TTableSound::Bet};

// A folder with the shipped sounds in which bet.wav is a pipe nobody writes to.
struct TPlantedPipe {
  TPlantedPipe() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarv-sounds-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    for (TTableSound sound : AllSounds) {
      std::filesystem::copy_file(TCanberraSounds::FileOf(TARV_SOUND_SOURCE_DIR, sound),
                                 TCanberraSounds::FileOf(folder, sound));
    }
    const std::string pipe = TCanberraSounds::FileOf(folder, TTableSound::Bet);
    std::filesystem::remove(pipe);
    if (mkfifo(pipe.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo";
  }
  ~TPlantedPipe() { std::filesystem::remove_all(folder); }
  std::string folder;
};

// A device that takes one sound at a time: it refuses the next while one plays, 30 ms each.
struct TOneAtATime {
  static inline std::mutex mutex;
  static inline bool busy = false;
  static inline std::vector<std::thread> playing;

  static TSoundLibrary Library() {
    return {[]() -> void* { return &mutex; },
            [](void*, uint32_t, const char*, TSoundFinished finished, void* data) -> int {
              const std::lock_guard lock(mutex);
              if (busy) return 0;
              busy = true;
              playing.emplace_back([finished, data] {
                std::this_thread::sleep_for(30ms);
                {
                  const std::lock_guard lock(mutex);
                  busy = false;
                }
                finished(data, 1);
              });
              return 1;
            }};
  }
  ~TOneAtATime() {
    for (std::thread& thread : playing) thread.join();
    playing.clear();
  }
};
}  // namespace

// Every sound the game ships is one libcanberra reads and plays to its end.
TEST(CanberraSounds, DeviceTakesEveryShippedSound) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(PlayEach(TARV_SOUND_SOURCE_DIR, Shipped, Canberra()), Every(Shipped, true));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Decisions that follow each other within 100 ms each make their sound.
TEST(CanberraSounds, DevicePlaysEveryQuickDecision) {
  EXPECT_EQ(PlayEach(TARV_SOUND_SOURCE_DIR, QuickDecisions, Canberra(), 20ms), Every(QuickDecisions, true));
}

TEST(CanberraSounds, DeviceWithoutTheFilesPlaysNothing) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(PlayEach(TARV_SOUND_SOURCE_DIR "/missing", Shipped, Canberra()), Every(Shipped, false));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A pipe planted as a sound is never opened to be read: it is not played, the other sounds
// are, and the sounds end at once when the program does.
TEST(CanberraSounds, DeviceRefusesAPipeAndEndsAtOnce) {
  const TPlantedPipe planted;
  TOutcomes outcomes;
  const auto start = std::chrono::steady_clock::now();
  {
    TCanberraSounds sounds(planted.folder, Canberra(), outcomes.Recorder());
    sounds.Play(TTableSound::Bet);
    sounds.Play(TTableSound::Deal);
    std::vector<TOutcome> told = outcomes.WaitFor(2);
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, (std::vector<TOutcome>{{TTableSound::Deal, true}, {TTableSound::Bet, false}}));
    sounds.Play(TTableSound::Bet);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

// No sound card: nothing is heard, and nothing is written on the terminal.
TEST(CanberraSounds, SilentWithoutASoundCard) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(PlayEach(TARV_SOUND_SOURCE_DIR, Shipped, Canberra()), Every(Shipped, false));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A program that never asks for a sound never loads the sound library.
TEST(CanberraSounds, SilentWhenNothingIsAsked) {
  bool loaded = false;
  {
    TCanberraSounds sounds(TARV_SOUND_SOURCE_DIR, [&] {
      loaded = true;
      return TSoundLibrary{};
    });
  }
  EXPECT_FALSE(loaded);
}

// A device that takes one sound at a time plays every quick decision after the one before.
TEST(CanberraSounds, QueueWaitsForADeviceThatTakesOneAtATime) {
  const TOneAtATime device;
  EXPECT_EQ(PlayEach(TARV_SOUND_SOURCE_DIR, QuickDecisions, TOneAtATime::Library), Every(QuickDecisions, true));
}
