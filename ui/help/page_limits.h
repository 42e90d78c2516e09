// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

#include "ui/help/markup_cost.h"

class QTextDocument;

// What a help page may cost the window's thread, where Qt parses and lays it out. The limits
// are far beyond any help page and well within what Qt does in a moment; beyond them a
// short page says the topic cannot be shown.
namespace PageLimits {
inline constexpr std::size_t Bytes = 256 * 1024;
// Before Qt parses the page (see TidyMarkup): its elements, how deep they nest, and the
// parser's work with the page's style sheets (about 0.15 s at the limit; the shipped help's
// largest page needs a tenth of it).
inline constexpr std::size_t Elements = 5000;
inline constexpr std::size_t Depth = 64;
inline constexpr uint64_t ParseWork = 1'000'000;
// Each row or column a cell spans adds a row or column of cells to its table's grid.
inline constexpr uint64_t Spans = 256;
// What Qt built, before it is laid out: each level of nested tables doubles the layout's
// work (16 levels take seconds, 24 minutes), and every frame, cell, block and picture costs.
inline constexpr std::size_t TableDepth = 4;
inline constexpr std::size_t Frames = 256;
inline constexpr std::size_t TableCells = 4096;
inline constexpr std::size_t Blocks = 8192;
inline constexpr std::size_t Pictures = 64;
inline constexpr double PictureSide = 4096;  // pixels a picture is shown at, either way
}  // namespace PageLimits

bool IsWithinPageLimits(const TMarkupCost& page, const TCssWeight& sheets);

// The structure of a document Qt has built from a page, before any layout.
struct TDocumentShape {
  std::size_t TableDepth = 0;
  std::size_t Frames = 0;
  std::size_t TableCells = 0;
  std::size_t Blocks = 0;
  std::size_t Pictures = 0;
  double LargestPictureSide = 0;
};

TDocumentShape MeasureDocument(const QTextDocument& document);

bool IsWithinPageLimits(const TDocumentShape& shape);
