#pragma once

#include <string>
#include <string_view>

// The program holds all text as UTF-8; files on disk (the settings file, the saved-game
// file) hold Windows-1251. These two functions are the only place that converts.

// Every byte has a character, so this never fails.
std::string Cp1251ToUtf8(std::string_view bytes);

// A character that Windows-1251 cannot hold, and each byte of malformed UTF-8, becomes "?".
std::string Utf8ToCp1251(std::string_view text);
