// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The program holds all text as UTF-8; files on disk (the settings file, the saved-game
// file) hold Windows-1251, or UTF-8 for a settings file marked as such. This is the only
// place that converts.

// Every byte has a character, so this never fails.
std::string Cp1251ToUtf8(std::string_view bytes);

// A character that Windows-1251 cannot hold, and each byte of malformed UTF-8, becomes "?".
std::string Utf8ToCp1251(std::string_view text);

// The characters of a UTF-8 text that Windows-1251 cannot hold, each once, in the order of
// the text; empty when it holds them all.
std::string CharactersNotInCp1251(std::string_view text);

// UTF-8 as it is, except that each byte of malformed UTF-8 becomes "?".
std::string RepairUtf8(std::string_view text);

// The first count characters of a UTF-8 text; each byte of malformed UTF-8 counts as one, as
// it does in Utf8ToCp1251.
std::string_view FirstCharacters(std::string_view text, std::size_t count);
