// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>

// What Qt's HTML parser will spend on a page, known before it parses it. The parser is not
// linear: for every element it looks at every element it lies in and matches every style
// rule against each of them, so a deep page with a few rules costs it minutes.
//
// Rather than guess how Qt would read a page written loosely, the page is first written
// again in plain markup (TidyMarkup): every element is ended explicitly in the order it was
// started, cells only in rows and rows only in tables, attributes quoted and escaped, no
// comments, declarations or unknown tag syntax. Any parser that builds a tree from open
// elements builds one from such markup that is no deeper and no larger than the markup is
// written; the cost is measured on that markup, and that markup is what Qt gets.
struct TCssWeight {
  std::size_t Selectors = 0;     // at most: rules and the selectors in their lists
  std::size_t Declarations = 0;  // at most

  TCssWeight& operator+=(const TCssWeight& other);
};

struct TMarkupCost {
  std::size_t Elements = 0;     // elements in the written-again page
  std::size_t Depth = 0;        // the deepest of them
  uint64_t Nesting = 0;         // the sum of their depths
  uint64_t NestingSquared = 0;  // the sum of the squares of their depths
  uint64_t Spans = 0;           // rows and columns cells span beyond their own
  TCssWeight InlineStyles;      // of the page's style elements, each time the parser may read one
};

struct TTidyPage {
  QString Html;  // the page in plain markup
  TMarkupCost Cost;
};

// Stops as soon as the page is deeper or has more elements than the limits say.
TTidyPage TidyMarkup(QStringView html, std::size_t depthLimit, std::size_t elementLimit);

// An upper bound of a style sheet's rules and declarations: what the parser tries per element.
TCssWeight MeasureCss(QStringView css);

// The parser's work on a page with these style sheets, in steps of matching one selector
// against one element.
uint64_t ParseWork(const TMarkupCost& page, const TCssWeight& sheets);
