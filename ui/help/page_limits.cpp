// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/page_limits.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <utility>
#include <vector>

// Judges a page twice against the same set of limits: by the cost of its markup before Qt parses
// it, and by the shape of the document Qt built from it. The second judgement needs
// MeasureDocument to walk the frames and then the text first. A value equal to its limit still
// passes.
bool IsWithinPageLimits(const TMarkupCost& page, const TCssWeight& sheets) {
  // With 100 elements all at depth 10, Nesting is 1,000 and NestingSquared 10,000; 20 selectors
  // and 50 declarations then make 1,000 * 51 + 10,000 * 20 = 251,000 steps, within the limit.
  return page.Elements <= PageLimits::Elements && page.Depth <= PageLimits::Depth && page.Spans <= PageLimits::Spans &&
         ParseWork(page, sheets) <= PageLimits::ParseWork;
}

TDocumentShape MeasureDocument(const QTextDocument& document) {
  TDocumentShape shape;
  shape.Blocks = static_cast<std::size_t>(document.blockCount());
  // Frames nest as the tables do; walked without recursion, whatever their depth.
  std::vector<std::pair<const QTextFrame*, std::size_t>> frames{{document.rootFrame(), 0}};
  while (!frames.empty()) {
    const auto [frame, tables] = frames.back();
    frames.pop_back();
    // The root frame counts too, so a page without tables has at least one.
    ++shape.Frames;
    std::size_t depth = tables;
    if (const auto* table = qobject_cast<const QTextTable*>(frame)) {
      ++depth;
      // Grid positions are counted, so a merged cell counts once for each position it covers.
      shape.TableCells += static_cast<std::size_t>(table->rows()) * static_cast<std::size_t>(table->columns());
    }
    shape.TableDepth = std::max(shape.TableDepth, depth);
    // Children inherit the count of tables around them: a table in another table's cell gets depth
    // 2, while a plain frame adds nothing.
    for (const QTextFrame* child : frame->childFrames()) frames.emplace_back(child, depth);
  }
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat format = fragment.fragment().charFormat();
      if (!format.isImageFormat()) continue;
      const QTextImageFormat picture = format.toImageFormat();
      // Neighbouring pictures of the same format share one fragment, with one character for each,
      // so its length is their number.
      shape.Pictures += static_cast<std::size_t>(fragment.fragment().length());
      shape.LargestPictureSide = std::max({shape.LargestPictureSide, picture.width(), picture.height()});
    }
  }
  return shape;
}

bool IsWithinPageLimits(const TDocumentShape& shape) {
  return shape.TableDepth <= PageLimits::TableDepth && shape.Frames <= PageLimits::Frames &&
         shape.TableCells <= PageLimits::TableCells && shape.Blocks <= PageLimits::Blocks &&
         shape.Pictures <= PageLimits::Pictures && shape.LargestPictureSide <= PageLimits::PictureSide;
}
