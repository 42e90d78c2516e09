#include "ui/sound/canberra_sounds.h"

#include <alsa/asoundlib.h>
#include <canberra.h>

#include <array>
#include <memory>

namespace {
// More sounds than a table makes at once: while the device is slow to open, older
// requests are not worth playing late.
constexpr std::size_t MostWaiting = 8;

constexpr std::array<const char*, 6> FileNames{"deal.wav", "bet.wav", "drop.wav", "open.wav", "won.wav", "svara.wav"};

// ALSA writes every failure to find a device on the terminal; a game without a sound
// device is silent instead.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

ca_context* OpenContext() {
  snd_lib_error_set_handler(QuietAlsa);
  ca_context* context = nullptr;
  if (ca_context_create(&context) != CA_SUCCESS) return nullptr;
  ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Tarv", CA_PROP_APPLICATION_ID, "org.example.Tarv",
                          nullptr);
  if (ca_context_open(context) != CA_SUCCESS) {
    ca_context_destroy(context);
    return nullptr;
  }
  return context;
}

// One context for the whole run, opened by the first sound and never destroyed:
// libcanberra's ALSA backend frees ALSA's global configuration when a context is
// destroyed, under the sounds that still finish on threads of their own.
ca_context* SharedContext() {
  static ca_context* const context = OpenContext();
  return context;
}

struct TPlaying {
  TCanberraSounds::TDone Done;
  TTableSound Sound;
};

void Finished(ca_context*, uint32_t, int error, void* data) {
  const std::unique_ptr<TPlaying> playing(static_cast<TPlaying*>(data));
  playing->Done(playing->Sound, error == CA_SUCCESS);
}
}  // namespace

TCanberraSounds::TCanberraSounds(std::string folder, TDone done) : folder_(std::move(folder)), done_(std::move(done)) {}

TCanberraSounds::~TCanberraSounds() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

std::string TCanberraSounds::FileOf(const std::string& folder, TTableSound sound) {
  return folder + '/' + FileNames.at(static_cast<std::size_t>(sound));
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

void TCanberraSounds::Run() {
  // Opened on this thread, at the first sound: a run without sounds never touches the device.
  ca_context* const context = SharedContext();
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_) return;
    const TTableSound sound = waiting_.front();
    waiting_.pop_front();
    lock.unlock();
    const std::string file = FileOf(folder_, sound);
    ca_proplist* properties = nullptr;
    int result = CA_ERROR_NOTAVAILABLE;
    if (context && ca_proplist_create(&properties) == CA_SUCCESS) {
      ca_proplist_sets(properties, CA_PROP_MEDIA_FILENAME, file.c_str());
      ca_proplist_sets(properties, CA_PROP_MEDIA_ROLE, "event");
      if (done_) {
        auto* playing = new TPlaying{done_, sound};
        result = ca_context_play_full(context, 1, properties, Finished, playing);
        if (result != CA_SUCCESS) delete playing;
      } else {
        result = ca_context_play_full(context, 1, properties, nullptr, nullptr);
      }
      ca_proplist_destroy(properties);
    }
    if (result != CA_SUCCESS && done_) done_(sound, false);
    lock.lock();
  }
}
