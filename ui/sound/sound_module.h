// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The calls of the sound module (canberra_module.cpp), looked up by name once it is loaded.
extern "C" {
// Told once a sound that started is done: played to its end (1) or not (0).
typedef void (*TSoundFinished)(void* data, int played);
// Opens the sound device: a context, or null without one.
typedef void* (*TSoundOpen)();
// Starts a file playing beside any that still play: 1 when it started, and finished will be
// told; 0 when it could not start (the device busy, the file unreadable).
typedef int (*TSoundPlay)(void* context, uint32_t id, const char* file, TSoundFinished finished, void* data);
}
