// SPDX-License-Identifier: GPL-3.0-or-later
// The one part of the program that links libcanberra (and with it ALSA and the decoders):
// a module the program loads only when the sounds are turned on, so that a start without
// sounds loads none of it.
#include <alsa/asoundlib.h>
#include <canberra.h>

#include "ui/sound/sound_module.h"

namespace {
// ALSA writes every failure to find a device on the terminal; a game without a sound
// device is silent instead.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

struct TFinished {
  TSoundFinished Finished;
  void* Data;
};

void Finished(ca_context*, uint32_t, int error, void* data) {
  const auto* finished = static_cast<TFinished*>(data);
  finished->Finished(finished->Data, error == CA_SUCCESS);
  delete finished;
}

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
}  // namespace

extern "C" {

// One context for the whole run, never destroyed: libcanberra's ALSA backend frees ALSA's
// global configuration when a context is destroyed, under the sounds that still finish on
// threads of their own.
__attribute__((visibility("default"))) void* tarv_sound_open() {
  static ca_context* const context = OpenContext();
  return context;
}

__attribute__((visibility("default"))) int tarv_sound_play(void* context, uint32_t id, const char* file,
                                                           TSoundFinished finished, void* data) {
  ca_proplist* properties = nullptr;
  if (ca_proplist_create(&properties) != CA_SUCCESS) return 0;
  ca_proplist_sets(properties, CA_PROP_MEDIA_FILENAME, file);
  ca_proplist_sets(properties, CA_PROP_MEDIA_ROLE, "event");
  auto* told = new TFinished{finished, data};
  const int result = ca_context_play_full(static_cast<ca_context*>(context), id, properties, Finished, told);
  ca_proplist_destroy(properties);
  if (result != CA_SUCCESS) delete told;
  return result == CA_SUCCESS;
}
}
