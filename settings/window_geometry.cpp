// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/window_geometry.h"

#include <string_view>

namespace {
// Keeps the window's place, size and maximized state as integers in one section. Place and size
// are read back together or not at all, so a half-written section gives no geometry.
constexpr std::string_view Section = "Window";
constexpr std::string_view LeftKey = "Left", TopKey = "Top", WidthKey = "Width", HeightKey = "Height",
                           MaximizedKey = "Maximized";
}  // namespace

std::optional<TWindowGeometry> ReadWindowGeometry(const TIniFile& file) {
  const TIniText text = file.Load();
  const auto number = [&text](std::string_view key) -> std::optional<int32_t> {
    const std::optional<std::string> value = text.Find(Section, key);
    // ReadInteger would need a fallback number; here a missing value stays empty and differs from
    // a stored 0.
    return value ? ParseIniInteger(*value) : std::nullopt;
  };
  const auto left = number(LeftKey), top = number(TopKey), width = number(WidthKey), height = number(HeightKey);
  // Left and Top may be negative, so -8 passes, but a width of 0 refuses the whole geometry.
  if (!left || !top || !width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  // An empty optional does not equal 1, so a missing Maximized means false.
  return TWindowGeometry{*left, *top, *width, *height, number(MaximizedKey) == 1};
}

void WriteWindowGeometry(TIniFile& file, const TWindowGeometry& geometry) {
  file.Update([&geometry](TIniText& text) {
    text.WriteInteger(Section, LeftKey, geometry.Left);
    text.WriteInteger(Section, TopKey, geometry.Top);
    text.WriteInteger(Section, WidthKey, geometry.Width);
    text.WriteInteger(Section, HeightKey, geometry.Height);
    text.WriteInteger(Section, MaximizedKey, geometry.Maximized ? 1 : 0);
  });
}
