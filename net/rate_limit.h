// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <chrono>

// A token bucket: a steady rate of messages with a small burst above it.
class TRateLimit {
 public:
  using TClock = std::chrono::steady_clock;

  TRateLimit(double perSecond, double burst)
      : perSecond_(perSecond), burst_(burst), tokens_(burst), last_(TClock::now()) {}

  // One message arrives now: true when it is within the limit.
  bool Take(TClock::time_point now = TClock::now()) {
    const std::chrono::duration<double> passed = now - last_;
    last_ = now;
    tokens_ = std::min(burst_, tokens_ + passed.count() * perSecond_);
    if (tokens_ < 1) return false;
    tokens_ -= 1;
    return true;
  }

 private:
  double perSecond_;
  double burst_;
  double tokens_;
  TClock::time_point last_;
};
