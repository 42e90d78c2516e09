#include "ui/help/markup_cost.h"

#include <QString>
#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace {

// What the parser's tree rules look at: the kinds of elements they name (Void: those that
// cannot have content), and how each is displayed.
enum class Kind { Other, P, Li, Td, Th, Tr, Table, Thead, Tbody, Tfoot, Caption, Dd, Dt, Dl, Body, Head, Style, Void };
enum class Display { Inline, Block, Table, None };

struct TKnownElement {
  const char* Name;
  Kind ElementKind;
  Display ElementDisplay;
};

// The elements of Qt's table that are not plain inline ones ("qt" is its name for body).
constexpr TKnownElement KnownElements[] = {
    {"blockquote", Kind::Other, Display::Block},
    {"body", Kind::Body, Display::Block},
    {"br", Kind::Void, Display::Inline},
    {"caption", Kind::Caption, Display::Block},
    {"center", Kind::Other, Display::Block},
    {"dd", Kind::Dd, Display::Block},
    {"div", Kind::Other, Display::Block},
    {"dl", Kind::Dl, Display::Block},
    {"dt", Kind::Dt, Display::Block},
    {"h1", Kind::Other, Display::Block},
    {"h2", Kind::Other, Display::Block},
    {"h3", Kind::Other, Display::Block},
    {"h4", Kind::Other, Display::Block},
    {"h5", Kind::Other, Display::Block},
    {"h6", Kind::Other, Display::Block},
    {"head", Kind::Head, Display::None},
    {"hr", Kind::Void, Display::Block},
    {"img", Kind::Void, Display::Inline},
    {"li", Kind::Li, Display::Block},
    {"link", Kind::Other, Display::None},
    {"meta", Kind::Void, Display::None},
    {"ol", Kind::Other, Display::Block},
    {"p", Kind::P, Display::Block},
    {"pre", Kind::Other, Display::Block},
    {"qt", Kind::Body, Display::Block},
    {"script", Kind::Other, Display::None},
    {"style", Kind::Style, Display::None},
    {"table", Kind::Table, Display::Table},
    {"tbody", Kind::Tbody, Display::Table},
    {"td", Kind::Td, Display::Block},
    {"tfoot", Kind::Tfoot, Display::Table},
    {"th", Kind::Th, Display::Block},
    {"thead", Kind::Thead, Display::Table},
    {"title", Kind::Other, Display::None},
    {"tr", Kind::Tr, Display::Table},
    {"ul", Kind::Other, Display::Block},
};

struct TElement {
  QString Tag;
  Kind ElementKind = Kind::Other;
  Display ElementDisplay = Display::Inline;
};

TElement ElementNamed(const QString& tag) {
  for (const TKnownElement& known : KnownElements) {
    if (tag == QLatin1StringView(known.Name)) return {tag, known.ElementKind, known.ElementDisplay};
  }
  return {tag, Kind::Other, Display::Inline};
}

// Where an element may stand, as the parser sees it: it goes up the tree until it may.
bool AllowedIn(Kind kind, Kind parent) {
  switch (kind) {
    case Kind::Dd:
      return parent == Kind::Dt || parent == Kind::Dl;
    case Kind::Dt:
      return parent == Kind::Dl;
    case Kind::Tr:
      return parent == Kind::Table || parent == Kind::Thead || parent == Kind::Tbody || parent == Kind::Tfoot;
    case Kind::Th:
    case Kind::Td:
      return parent == Kind::Tr;
    case Kind::Thead:
    case Kind::Tbody:
    case Kind::Tfoot:
    case Kind::Caption:
      return parent == Kind::Table;
    case Kind::Body:
      return parent != Kind::Head;
    default:
      return true;
  }
}

class TParserWalk {
 public:
  TParserWalk(QStringView html, std::size_t depthLimit, std::size_t elementLimit)
      : text_(html), depthLimit_(depthLimit), elementLimit_(elementLimit) {}

  // Stops once the page is beyond a limit, so that no page costs the walk more than one at
  // the limits.
  TMarkupCost Walk() {
    while (at_ < text_.size() && cost_.Followed && cost_.Depth <= depthLimit_ && cost_.Elements <= elementLimit_) {
      const QChar c = text_[at_++];
      if (c == u'<') {
        Tag();
      } else if (styleOpen_) {
        // An entity may stand for any one character.
        if (c == u'{' || c == u',' || c == u'&') ++styleText_.Selectors;
        if (c == u':' || c == u'&') ++styleText_.Declarations;
      }
    }
    return cost_;
  }

 private:
  bool Next(char16_t c, qsizetype ahead = 0) const { return at_ + ahead < text_.size() && text_[at_ + ahead] == c; }

  void EatSpace() {
    while (at_ < text_.size() && text_[at_].isSpace() && text_[at_] != QChar::ParagraphSeparator) ++at_;
  }

  void SkipPast(char16_t c) {
    while (at_ < text_.size() && text_[at_++] != c) {
    }
  }

  // A word as the parser reads one: quoted, or up to a blank, "=", "<", ">" or "/>". Entities
  // in it never hold one of those, so they end it where its characters do. False when the
  // word the parser makes of it is empty.
  bool SkipWord() {
    const qsizetype start = at_;
    if (Next(u'"')) {
      ++at_;
      SkipPast(u'"');
      return at_ - start > 2 || (at_ == text_.size() && text_[at_ - 1] != u'"');
    }
    if (Next(u'\'')) {
      for (++at_; at_ < text_.size();) {
        const QChar c = text_[at_++];
        if (c == u'\'' && text_[at_ - 2] != u'\\') return at_ - start > 2;
      }
      return at_ - start > 1;
    }
    while (at_ < text_.size()) {
      const QChar c = text_[at_];
      if (c == u'>' || (c == u'/' && Next(u'>', 1)) || c == u'<' || c == u'=' || c.isSpace()) break;
      ++at_;
    }
    return at_ > start;
  }

  // A tag's name as the parser compares it; one it would decode first is not followed.
  QString Name() {
    const qsizetype start = at_;
    const bool quoted = Next(u'"') || Next(u'\'');
    SkipWord();
    const QStringView name = text_.mid(start, at_ - start);
    if (quoted || name.contains(u'&')) cost_.Followed = false;
    return name.toString().toLower();
  }

  void Tag() {
    EatSpace();
    if (Next(u'!')) {
      ++at_;
      if (Next(u'-') && Next(u'-', 1)) {
        const qsizetype end = text_.indexOf(u"-->", at_ + 2);
        at_ = end < 0 ? text_.size() : end + 3;
      } else {
        SkipPast(u'>');
      }
    } else if (Next(u'/')) {
      EndTag();
    } else {
      StartTag();
    }
  }

  void EndTag() {
    // The parser reads a style element's text as a style sheet at every end tag that
    // follows it directly, whether that ends anything or not.
    if (styleOpen_) cost_.InlineStyles += styleText_;
    ++at_;
    const QString tag = Name().trimmed();
    SkipPast(u'>');
    // After an element that cannot have content, its own end tag ends more than it.
    const Kind kind = ElementNamed(tag).ElementKind;
    if (kind == Kind::Void) cost_.Followed = false;
    if (tag.isEmpty()) return;
    for (std::size_t i = open_.size(); i-- > 0;) {
      if (open_[i].Tag == tag) {
        open_.resize(i);
        styleOpen_ = false;
        return;
      }
    }
  }

  // The parser's own rules for where a new element goes (it never goes deeper than the
  // element open last): index into open_ of its parent, -1 for the root.
  std::ptrdiff_t ParentOf(const TElement& element) {
    std::ptrdiff_t parent = static_cast<std::ptrdiff_t>(open_.size()) - 1;
    const auto anyOpen = [&](Kind kind) {
      return std::any_of(open_.begin(), open_.begin() + (parent + 1),
                         [kind](const TElement& e) { return e.ElementKind == kind; });
    };
    const auto add = [&](Kind kind, const char* tag) {
      open_.resize(static_cast<std::size_t>(parent + 1));
      Count(parent + 2);
      open_.push_back({QString::fromLatin1(tag), kind, Display::Table});
      ++parent;
    };
    // A stray cell gets a table and a row around it, a stray row a table.
    if ((element.ElementKind == Kind::Td || element.ElementKind == Kind::Th) && !anyOpen(Kind::Tr)) {
      add(Kind::Table, "table");
      add(Kind::Tr, "tr");
    }
    if (element.ElementKind == Kind::Tr && !anyOpen(Kind::Table)) add(Kind::Table, "table");
    // A paragraph ends the one it stands in, through inline elements.
    if (element.ElementKind == Kind::P) {
      std::ptrdiff_t block = parent;
      while (block >= 0 && open_[static_cast<std::size_t>(block)].ElementDisplay != Display::Block) --block;
      if (block >= 0 && open_[static_cast<std::size_t>(block)].ElementKind == Kind::P) parent = block;
    }
    const bool selfNesting = element.ElementKind != Kind::P && element.ElementKind != Kind::Li;
    if (!selfNesting && parent >= 0 && open_[static_cast<std::size_t>(parent)].ElementKind == element.ElementKind) {
      --parent;
    }
    while (parent >= 0 && !AllowedIn(element.ElementKind, open_[static_cast<std::size_t>(parent)].ElementKind)) {
      --parent;
    }
    return parent;
  }

  void StartTag() {
    TElement element = ElementNamed(Name());
    if (at_ < text_.size() && text_[at_].isSpace()) SkipAttributes(element.ElementKind);
    bool closed = false;
    for (; at_ < text_.size() && text_[at_] != u'>'; ++at_) closed = closed || text_[at_] == u'/';
    ++at_;

    const std::ptrdiff_t parent = ParentOf(element);
    Count(parent + 2);
    const Display around = parent < 0 ? Display::Inline : open_[static_cast<std::size_t>(parent)].ElementDisplay;
    if (around == Display::None) element.ElementDisplay = Display::None;
    open_.resize(static_cast<std::size_t>(parent + 1));
    // A nameless tag holds nothing either: the next element goes beside it.
    styleOpen_ = false;
    if (closed || element.ElementKind == Kind::Void || element.Tag.isEmpty()) return;
    styleOpen_ = element.ElementKind == Kind::Style;
    styleText_ = {};
    open_.push_back(std::move(element));
  }

  // A word's text without its quotes; nothing when the parser would decode it first.
  std::optional<QString> WordText(qsizetype start) const {
    QStringView word = text_.mid(start, at_ - start);
    if (word.contains(u'&')) return std::nullopt;
    if (word.startsWith(u'"') || word.startsWith(u'\'')) {
      word = word.mid(1);
      if (word.endsWith(text_[start])) word.chop(1);
    }
    return word.toString();
  }

  // The rows and columns a cell spans beyond its own make the table's grid grow.
  void SkipAttributes(Kind kind) {
    const bool cell = kind == Kind::Td || kind == Kind::Th;
    while (at_ < text_.size()) {
      EatSpace();
      const qsizetype keyStart = at_;
      if (Next(u'>') || Next(u'/') || !SkipWord()) return;
      const std::optional<QString> key = WordText(keyStart);
      EatSpace();
      if (!Next(u'=')) continue;
      ++at_;
      EatSpace();
      const qsizetype valueStart = at_;
      SkipWord();
      const bool span = !key || key->toLower() == u"colspan" || key->toLower() == u"rowspan";
      if (!cell || !span) continue;
      const std::optional<QString> value = WordText(valueStart);
      bool number = false;
      const int spanned = value ? value->toInt(&number) : 0;
      cost_.Spans += !value ? UINT32_MAX : number && spanned > 1 ? static_cast<uint64_t>(spanned - 1) : 0;
    }
  }

  void Count(std::ptrdiff_t depth) {
    const auto d = static_cast<uint64_t>(depth);
    ++cost_.Elements;
    cost_.Depth = std::max<std::size_t>(cost_.Depth, static_cast<std::size_t>(d));
    cost_.Nesting += d;
    cost_.NestingSquared += d * d;
  }

  QStringView text_;
  std::size_t depthLimit_;
  std::size_t elementLimit_;
  qsizetype at_ = 0;
  std::vector<TElement> open_;
  bool styleOpen_ = false;  // the element made last is a style element
  TCssWeight styleText_;
  TMarkupCost cost_;
};

}  // namespace

TCssWeight& TCssWeight::operator+=(const TCssWeight& other) {
  Selectors += other.Selectors;
  Declarations += other.Declarations;
  return *this;
}

TMarkupCost MeasureMarkup(QStringView html, std::size_t depthLimit, std::size_t elementLimit) {
  return TParserWalk(html, depthLimit, elementLimit).Walk();
}

TCssWeight MeasureCss(QStringView css) {
  TCssWeight weight;
  for (const QChar c : css) {
    if (c == u'{' || c == u',') ++weight.Selectors;
    if (c == u':') ++weight.Declarations;
  }
  return weight;
}

uint64_t ParseWork(const TMarkupCost& page, const TCssWeight& sheets) {
  TCssWeight all = page.InlineStyles;
  all += sheets;
  // For each element, each element it lies in has every rule tried on it, each trial going
  // up the tree, and passes the declarations it matched down.
  return page.Nesting * (1 + all.Declarations) + page.NestingSquared * all.Selectors;
}
