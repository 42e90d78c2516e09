// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/os_random.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <string_view>
#include <system_error>

// Draws bytes from getrandom and shapes them into clock values, join codes and tokens, all by way
// of FillRandom. It loops because one call may deliver fewer bytes than asked for, or be
// interrupted by a signal. Any other error throws, so no caller goes on with a half-filled buffer.
void FillRandom(void* bytes, std::size_t count) {
  auto* at = static_cast<unsigned char*>(bytes);
  while (count > 0) {
    const ssize_t got = getrandom(at, count, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "getrandom");
    }
    at += got;
    count -= static_cast<std::size_t>(got);
  }
}

int64_t TRandomSource::NowSeconds() {
  uint64_t bits = 0;
  FillRandom(&bits, sizeof bits);
  // Dropping one bit keeps the result from 0 to 2^63 - 1, never negative.
  return static_cast<int64_t>(bits >> 1);
}

std::string RandomJoinCode(std::size_t length) {
  constexpr std::string_view Alphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
  std::string code;
  while (code.size() < length) {
    unsigned char byte = 0;
    FillRandom(&byte, 1);
    // Bytes beyond the last whole round of the alphabet would favour its first letters.
    constexpr unsigned Rounds = 256 / Alphabet.size() * Alphabet.size();
    // With 31 characters Rounds is 8 * 31 = 248: bytes 248 to 255 are drawn again, and each
    // character keeps exactly 8 byte values.
    if (byte < Rounds) code += Alphabet[byte % Alphabet.size()];
  }
  return code;
}

std::string RandomToken() {
  std::array<unsigned char, 16> bytes{};
  FillRandom(bytes.data(), bytes.size());
  constexpr std::string_view Hex = "0123456789abcdef";
  std::string token;
  for (const unsigned char byte : bytes) {
    token += Hex[byte >> 4];
    token += Hex[byte & 15];
  }
  return token;
}
