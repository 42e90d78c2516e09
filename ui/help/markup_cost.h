#pragma once

#include <QStringView>
#include <cstddef>
#include <cstdint>

// What Qt's HTML parser will spend on a page, measured before it parses it. The parser is
// not linear: for every element it looks at every element it lies in, and matches every
// style rule against each of them, again up the tree, so a deep page with a few rules costs
// it minutes. This walks the page the way Qt 6's parser does (the same tag boundaries, the
// same tree with its implied ends and the rows and tables it adds for stray cells), without
// styles. Whatever it cannot follow exactly (an entity or a quote in a tag's name, an end tag
// of an element that cannot have content) makes the page refused: it errs on that side.
struct TCssWeight {
  std::size_t Selectors = 0;     // at most: rules and the selectors in their lists
  std::size_t Declarations = 0;  // at most

  TCssWeight& operator+=(const TCssWeight& other);
};

struct TMarkupCost {
  bool Followed = true;         // false: something the walk cannot follow exactly
  std::size_t Elements = 0;     // elements the parser makes, the ones it adds included
  std::size_t Depth = 0;        // the deepest of them
  uint64_t Nesting = 0;         // the sum of their depths
  uint64_t NestingSquared = 0;  // the sum of the squares of their depths
  uint64_t Spans = 0;           // rows and columns cells span beyond their own, at most
  TCssWeight InlineStyles;      // of the page's style elements, each time the parser reads one
};

// Stops as soon as the page is deeper or has more elements than the limits say.
TMarkupCost MeasureMarkup(QStringView html, std::size_t depthLimit, std::size_t elementLimit);

// An upper bound of a style sheet's rules and declarations: what the parser tries per element.
TCssWeight MeasureCss(QStringView css);

// The parser's work on a page with these style sheets, in steps of matching one selector
// against one element.
uint64_t ParseWork(const TMarkupCost& page, const TCssWeight& sheets);
