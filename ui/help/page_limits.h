#pragma once

#include <cstddef>
#include <string_view>

// What a help page costs Qt's rich-text layout, which runs on the window's thread: its size,
// its elements, how deep they nest, and how deep tables nest (each level of a nested table
// doubles the layout's work).
struct TPageShape {
  std::size_t Bytes = 0;
  std::size_t Elements = 0;
  std::size_t Depth = 0;
  std::size_t TableDepth = 0;
};

// Far beyond any help page, well within what the layout shows in a moment: at these limits a
// page takes it about half a second, while 16 nested tables take seconds, 24 minutes, and
// 10,000 nested elements its whole stack.
inline constexpr TPageShape PageLimits{256 * 1024, 5000, 32, 4};

// Measures a page as an HTML reader would see it: comments, quoted attributes and the text
// of scripts and styles hold no elements; void elements hold nothing; an end tag closes the
// elements opened after its own, and one that closes nothing is ignored; a paragraph, list
// item, row or cell also ends where the next of its kind begins. Measuring stops once the
// page is beyond a limit, so a hostile page costs no more than one at the limits.
TPageShape MeasurePage(std::string_view html);

bool IsWithinPageLimits(const TPageShape& shape);
