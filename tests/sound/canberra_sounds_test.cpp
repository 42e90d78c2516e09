// The sounds through libcanberra itself. CTest runs the cases "Device" on an ALSA device
// that plays into nothing and the cases "Silent" on a machine without a sound card.
#include "ui/sound/canberra_sounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>

namespace {
constexpr TTableSound AllSounds[] = {TTableSound::Deal, TTableSound::Bet,    TTableSound::Drop,
                                     TTableSound::Open, TTableSound::PotWon, TTableSound::Svara};

// What libcanberra told of each sound; a deadline keeps a lost sound from hanging the test.
class TOutcomes {
 public:
  TCanberraSounds::TDone Recorder() {
    return [this](TTableSound sound, bool played) {
      const std::lock_guard lock(mutex_);
      outcomes_[sound] = played;
      told_.notify_all();
    };
  }
  std::map<TTableSound, bool> WaitFor(std::size_t count) {
    std::unique_lock lock(mutex_);
    told_.wait_for(lock, std::chrono::seconds(30), [&] { return outcomes_.size() >= count; });
    return outcomes_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable told_;
  std::map<TTableSound, bool> outcomes_;
};

std::map<TTableSound, bool> PlayAll(const std::string& folder) {
  TOutcomes outcomes;
  std::map<TTableSound, bool> told;
  {
    TCanberraSounds sounds(folder, outcomes.Recorder());
    for (TTableSound sound : AllSounds) sounds.Play(sound);
    told = outcomes.WaitFor(std::size(AllSounds));
  }
  return told;
}

std::map<TTableSound, bool> Every(bool played) {
  std::map<TTableSound, bool> every;
  for (TTableSound sound : AllSounds) every[sound] = played;
  return every;
}
}  // namespace

// Every sound the game ships is one libcanberra reads and plays to its end.
TEST(CanberraSounds, DeviceTakesEveryShippedSound) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(PlayAll(TARV_SOUND_SOURCE_DIR), Every(true));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(CanberraSounds, DeviceWithoutTheFilesPlaysNothing) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(PlayAll(TARV_SOUND_SOURCE_DIR "/missing"), Every(false));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// No sound card: nothing is heard, and nothing is written on the terminal.
TEST(CanberraSounds, SilentWithoutASoundCard) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(PlayAll(TARV_SOUND_SOURCE_DIR), Every(false));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A program that never asks for a sound never opens the sound system.
TEST(CanberraSounds, SilentWhenNothingIsAsked) {
  testing::internal::CaptureStderr();
  { TCanberraSounds sounds(TARV_SOUND_SOURCE_DIR); }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
