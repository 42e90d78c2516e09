// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

// The one pseudo-random generator of a program run, shared by the deck, the
// controller and the computer player. Draws are uniform over 0..2^31-1.
// Tests and tools queue scripted draws: while the queue holds values, each draw
// takes the next one instead of advancing the generator. Seeding consumes nothing.
class TRandom {
 public:
  static constexpr int32_t MaxValue = 0x7fffffff;

  explicit TRandom(uint64_t seed = 0) { Seed(seed); }

  void Seed(uint64_t seed) {
    // PCG32 initialisation: cheap enough to reseed at every shuffle.
    state_ = 0;
    Step();
    state_ += seed;
    Step();
  }

  int32_t Draw() {
    if (!script_.empty()) {
      const int32_t v = script_.front();
      script_.pop_front();
      return v;
    }
    return Next(state_);
  }

  // Hands use the next count draws in turn, the values count calls of Draw would give.
  // The state stays in a register through the run, which a loop of Draw calls cannot
  // promise once the loop also stores bytes; use must not draw itself.
  template <typename Use>
  void Draw(std::size_t count, Use&& use) {
    for (; count > 0 && !script_.empty(); --count) use(Draw());
    uint64_t state = state_;
    for (; count > 0; --count) use(Next(state));
    state_ = state;
  }

  void Script(int32_t value) { script_.push_back(value); }
  std::size_t ScriptedLeft() const { return script_.size(); }
  void ClearScript() { script_.clear(); }

 private:
  static uint64_t Stepped(uint64_t state) { return state * 6364136223846793005ULL + 1442695040888963407ULL; }
  void Step() { state_ = Stepped(state_); }

  // PCG32: the output of the state, which then steps on.
  static int32_t Next(uint64_t& state) {
    const uint64_t old = state;
    state = Stepped(old);
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    const uint32_t out = (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
    return static_cast<int32_t>(out >> 1);
  }

  uint64_t state_ = 0;
  std::deque<int32_t> script_;
};

// The calendar clock in whole seconds; seeds the generator.
class TClock {
 public:
  virtual ~TClock() = default;
  virtual int64_t NowSeconds() = 0;
};

class TSystemClock final : public TClock {
 public:
  int64_t NowSeconds() override;
};

// A clock for tools and tests: starts at a given second and advances one second per read,
// wrapping round past the largest second as a 64-bit counter does.
class TSteppingClock final : public TClock {
 public:
  explicit TSteppingClock(int64_t start) : now_(static_cast<uint64_t>(start)) {}
  int64_t NowSeconds() override { return static_cast<int64_t>(now_++); }

 private:
  uint64_t now_;
};

// A clock that reads another, which may change while the program runs: the desktop seeds
// its shuffles from the time at the classic table, and from the operating system's random
// source while it hosts a network table.
class TForwardingClock final : public TClock {
 public:
  explicit TForwardingClock(TClock& source) : source_(&source) {}
  void SetSource(TClock& source) { source_ = &source; }
  int64_t NowSeconds() override { return source_->NowSeconds(); }

 private:
  TClock* source_;
};

// What one program run shares between all controllers it creates.
struct TRunContext {
  TRandom& Random;
  TClock& Clock;
  // Bets made since the current set began; lives outside the controller, so a
  // new game or a loaded game does not reset it.
  int32_t SetBetCounter = 0;
};
