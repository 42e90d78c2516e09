// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/cp1251.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace {

// glibc's converter as an independent reference; it rejects 0x98, which we map to U+0098.
std::string IconvCp1251ToUtf8(char byte) {
  iconv_t cd = iconv_open("UTF-8", "CP1251");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "<no iconv>";
  char in[1] = {byte};
  char out[8] = {};
  char* inPtr = in;
  char* outPtr = out;
  size_t inLeft = 1, outLeft = sizeof out;
  const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1);
  iconv_close(cd);
  return ok ? std::string(out, outPtr) : "<invalid>";
}

TEST(Cp1251, EveryByteMatchesGlibcAndRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = Cp1251ToUtf8(byte);
    if (b == 0x98) {
      EXPECT_EQ(utf8, "\xC2\x98");
    } else {
      EXPECT_EQ(utf8, IconvCp1251ToUtf8(static_cast<char>(b))) << "byte " << b;
    }
    EXPECT_EQ(Utf8ToCp1251(utf8), byte) << "byte " << b;
  }
}

TEST(Cp1251, RussianTextBothWays) {
  const std::string utf8 = "Дидуд Ёё №1";
  const std::string cp1251 =
      "\xC4\xE8\xE4\xF3\xE4 \xA8\xB8 \xB9"
      "1";
  EXPECT_EQ(Utf8ToCp1251(utf8), cp1251);
  EXPECT_EQ(Cp1251ToUtf8(cp1251), utf8);
}

// Windows-1251 gets "?" for what it cannot hold and for malformed bytes; those characters
// are named once each, and UTF-8 itself is only mended where it is malformed.
TEST(Cp1251, UnrepresentableAndMalformedBecomeQuestionMarks) {
  struct Case {
    std::string utf8;
    std::string cp1251;
    std::string notInCp1251;
    std::string repaired;
  };
  const Case cases[] = {
      {"a\xC3\xA9z", "a?z", "\xC3\xA9", "a\xC3\xA9z"},                    // é has no Windows-1251 byte
      {"\xE4\xB8\xAD", "?", "\xE4\xB8\xAD", "\xE4\xB8\xAD"},              // CJK character
      {"\xF0\x9F\x82\xA1", "?", "\xF0\x9F\x82\xA1", "\xF0\x9F\x82\xA1"},  // four-byte sequence outside the BMP
      {"\xC3\xA9?\xC3\xA9\xE2\x82\xAC", "???\x88", "\xC3\xA9", "\xC3\xA9?\xC3\xA9\xE2\x82\xAC"},  // é twice, ?, €
      {"\xFF", "?", "", "?"},                    // never valid in UTF-8
      {"\x80x", "?x", "", "?x"},                 // stray continuation byte
      {"\xD0", "?", "", "?"},                    // truncated at the end
      {"\xD0x", "?x", "", "?x"},                 // truncated before an ASCII byte
      {"\xC0\xAF", "??", "", "??"},              // overlong "/"
      {"\xED\xA0\x80", "???", "", "???"},        // UTF-16 surrogate
      {"\xF4\x90\x80\x80", "????", "", "????"},  // beyond U+10FFFF
      {std::string("a\0b", 3), std::string("a\0b", 3), "", std::string("a\0b", 3)},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251) << c.utf8;
    EXPECT_EQ(CharactersNotInCp1251(c.utf8), c.notInCp1251) << c.utf8;
    EXPECT_EQ(RepairUtf8(c.utf8), c.repaired) << c.utf8;
  }
}

}  // namespace
