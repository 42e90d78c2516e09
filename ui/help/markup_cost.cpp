// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/markup_cost.h"

#include <algorithm>
#include <vector>

namespace {

bool IsOneOf(QStringView name, std::initializer_list<const char16_t*> names) {
  return std::any_of(names.begin(), names.end(), [name](const char16_t* n) { return name == QStringView(n); });
}

// HTML's elements that never have content: written self-closed.
bool IsVoid(QStringView name) {
  return IsOneOf(name, {u"area", u"base", u"br", u"col", u"embed", u"hr", u"img", u"input", u"link", u"meta", u"param",
                        u"source", u"track", u"wbr"});
}

// The elements before which HTML lets an open paragraph's end go unwritten.
bool EndsParagraph(QStringView name) {
  return IsOneOf(name, {u"address", u"blockquote", u"center", u"div", u"dl", u"fieldset", u"form", u"h1", u"h2", u"h3",
                        u"h4", u"h5", u"h6", u"hr", u"ol", u"p", u"pre", u"table", u"ul"});
}

// Elements whose content is laid out as a block of its own: a paragraph's unwritten end is
// looked for only through the inline elements it holds.
bool IsBlock(QStringView name) {
  return EndsParagraph(name) || IsOneOf(name, {u"body", u"caption", u"dd", u"dt", u"html", u"li", u"qt", u"td", u"th",
                                               u"tr", u"tbody", u"thead", u"tfoot"});
}

bool IsAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsNameChar(QChar c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }
bool IsAttributeNameChar(QChar c) { return IsNameChar(c) || c == u'-' || c == u'_' || c == u':' || c == u'.'; }

class TTidier {
 public:
  TTidier(QStringView html, std::size_t depthLimit, std::size_t elementLimit)
      : text_(html), depthLimit_(depthLimit), elementLimit_(elementLimit) {}

  // Stops once the page is beyond a limit, so that no page costs the walk more than one at
  // the limits.
  TTidyPage Walk() {
    while (at_ < text_.size() && cost_.Depth <= depthLimit_ && cost_.Elements <= elementLimit_) {
      if (styleOpen_) {
        StyleText();
      } else if (text_[at_] != u'<') {
        Text();
      } else if (Next(u'/', 1) && at_ + 2 < text_.size() && IsAsciiLetter(text_[at_ + 2])) {
        at_ += 2;
        EndTag();
      } else if (at_ + 1 < text_.size() && IsAsciiLetter(text_[at_ + 1])) {
        ++at_;
        StartTag();
      } else if (Next(u'!', 1) || Next(u'?', 1) || Next(u'/', 1)) {
        SkipMarkupDeclaration();
      } else {
        out_ += u"&lt;";
        ++at_;
      }
    }
    while (!open_.empty()) CloseTop();
    return {std::move(out_), cost_};
  }

 private:
  bool Next(char16_t c, qsizetype ahead = 0) const { return at_ + ahead < text_.size() && text_[at_ + ahead] == c; }

  void SkipSpace() {
    while (at_ < text_.size() && text_[at_].isSpace()) ++at_;
  }

  // Comments, declarations, processing instructions and end tags without a name: dropped.
  void SkipMarkupDeclaration() {
    if (text_.mid(at_).startsWith(u"<!--")) {
      const qsizetype end = text_.indexOf(u"-->", at_ + 4);
      at_ = end < 0 ? text_.size() : end + 3;
      return;
    }
    const qsizetype end = text_.indexOf(u'>', at_);
    at_ = end < 0 ? text_.size() : end + 1;
  }

  // Length of the character reference at `from` ("&amp;", "&#38;", "&#x26;"), 0 if none.
  qsizetype ReferenceLength(qsizetype from) const {
    qsizetype i = from + 1;
    const auto digits = [&](auto isDigit) {
      const qsizetype start = i;
      while (i < text_.size() && isDigit(text_[i])) ++i;
      return i > start;
    };
    bool named = false;
    if (i < text_.size() && text_[i] == u'#') {
      ++i;
      if (i < text_.size() && (text_[i] == u'x' || text_[i] == u'X')) {
        ++i;
        named = digits([](QChar c) { return IsAsciiDigit(c) || (c.toLower() >= u'a' && c.toLower() <= u'f'); });
      } else {
        named = digits(IsAsciiDigit);
      }
    } else if (i < text_.size() && IsAsciiLetter(text_[i])) {
      named = digits(IsNameChar);
    }
    return named && i < text_.size() && text_[i] == u';' ? i + 1 - from : 0;
  }

  // Writes text as text: references kept, every other character that markup gives a
  // meaning to escaped.
  void Escaped(qsizetype from, qsizetype to) {
    for (qsizetype i = from; i < to; ++i) {
      const QChar c = text_[i];
      if (c == u'&') {
        const qsizetype reference = ReferenceLength(i);
        if (reference > 0 && reference <= to - i) {
          out_ += text_.mid(i, reference);
          i += reference - 1;
        } else {
          out_ += u"&amp;";
        }
      } else if (c == u'<') {
        out_ += u"&lt;";
      } else if (c == u'>') {
        out_ += u"&gt;";
      } else if (c == u'"') {
        out_ += u"&quot;";
      } else {
        out_ += c;
      }
    }
  }

  void Text() {
    const qsizetype start = at_;
    while (at_ < text_.size() && text_[at_] != u'<') ++at_;
    if (!text_.mid(start, at_ - start).trimmed().isEmpty()) styleReadable_ = false;
    Escaped(start, at_);
  }

  // A style element holds a style sheet up to its own end tag; no "<" is kept in it, so no
  // reader can take a tag from it.
  void StyleText() {
    qsizetype end = at_;
    while ((end = text_.indexOf(u"</", end)) >= 0 && !text_.mid(end + 2, 5).startsWith(u"style", Qt::CaseInsensitive)) {
      ++end;
    }
    if (end < 0) end = text_.size();
    for (; at_ < end; ++at_) {
      const QChar c = text_[at_];
      if (c == u'<') continue;
      out_ += c;
      // A reference may stand for any one character.
      if (c == u'{' || c == u',' || c == u'&') ++styleWeight_.Selectors;
      if (c == u':' || c == u'&') ++styleWeight_.Declarations;
    }
    styleOpen_ = false;
  }

  QString TagName() {
    const qsizetype start = at_;
    while (at_ < text_.size() && IsNameChar(text_[at_])) ++at_;
    return text_.mid(start, at_ - start).toString().toLower();
  }

  struct TAttribute {
    QStringView Name;
    QStringView Value;  // as written, without quotes
    bool HasValue = false;
  };

  // The attributes up to the tag's ">", which is passed; sets selfClosed for "/>".
  std::vector<TAttribute> Attributes(bool* selfClosed) {
    std::vector<TAttribute> attributes;
    *selfClosed = false;
    while (at_ < text_.size()) {
      SkipSpace();
      if (at_ >= text_.size()) break;
      if (text_[at_] == u'>') {
        ++at_;
        break;
      }
      if (text_[at_] == u'/') {
        ++at_;
        *selfClosed = Next(u'>');
        continue;
      }
      TAttribute attribute;
      const qsizetype nameStart = at_;
      while (at_ < text_.size() && !text_[at_].isSpace() && text_[at_] != u'>' && text_[at_] != u'=' &&
             text_[at_] != u'/') {
        ++at_;
      }
      attribute.Name = text_.mid(nameStart, at_ - nameStart);
      SkipSpace();
      if (Next(u'=')) {
        ++at_;
        SkipSpace();
        attribute.HasValue = true;
        if (Next(u'"') || Next(u'\'')) {
          const QChar quote = text_[at_++];
          const qsizetype end = text_.indexOf(quote, at_);
          const qsizetype stop = end < 0 ? text_.size() : end;
          attribute.Value = text_.mid(at_, stop - at_);
          at_ = end < 0 ? stop : stop + 1;
        } else {
          const qsizetype valueStart = at_;
          while (at_ < text_.size() && !text_[at_].isSpace() && text_[at_] != u'>') ++at_;
          attribute.Value = text_.mid(valueStart, at_ - valueStart);
        }
      }
      attributes.push_back(attribute);
    }
    return attributes;
  }

  // Only names of plain letters are kept; a cell's spans only as plain numbers, counted.
  void WriteAttributes(const std::vector<TAttribute>& attributes, bool cell) {
    for (const TAttribute& attribute : attributes) {
      if (attribute.Name.isEmpty() || !IsAsciiLetter(attribute.Name.front()) ||
          !std::all_of(attribute.Name.begin(), attribute.Name.end(), IsAttributeNameChar)) {
        continue;
      }
      const QString name = attribute.Name.toString().toLower();
      if (cell && (name == u"colspan" || name == u"rowspan")) {
        bool number = false;
        const qulonglong span = attribute.Value.trimmed().toULongLong(&number);
        if (!number) continue;
        if (span > 1) cost_.Spans += std::min<qulonglong>(span - 1, UINT32_MAX);
      }
      out_ += u' ';
      out_ += name;
      if (!attribute.HasValue) continue;
      out_ += u"=\"";
      const qsizetype from = attribute.Value.data() - text_.data();
      Escaped(from, from + attribute.Value.size());
      out_ += u'"';
    }
  }

  // Index of the open element named one of these, searching from the last one opened down to
  // the first one named as a boundary; -1 if none.
  std::ptrdiff_t OpenWithin(std::initializer_list<const char16_t*> names,
                            std::initializer_list<const char16_t*> boundaries) const {
    for (std::size_t i = open_.size(); i-- > 0;) {
      if (IsOneOf(open_[i], names)) return static_cast<std::ptrdiff_t>(i);
      if (IsOneOf(open_[i], boundaries)) return -1;
    }
    return -1;
  }

  void CloseThrough(std::ptrdiff_t index) {
    if (index < 0) return;
    while (open_.size() > static_cast<std::size_t>(index)) CloseTop();
  }

  void CloseTop() {
    out_ += u"</";
    out_ += open_.back();
    out_ += u'>';
    if (open_.back() == u"style") styleReadable_ = true;
    open_.pop_back();
    // A style sheet may be read again at each end tag that follows it straight away.
    if (styleReadable_) cost_.InlineStyles += styleWeight_;
  }

  bool TopIs(std::initializer_list<const char16_t*> names) const {
    return !open_.empty() && IsOneOf(open_.back(), names);
  }

  // The ends HTML lets a page leave unwritten are written, and table parts that stand
  // outside their table left out (their content stays): false for those.
  bool MakeRoomFor(const QString& name) {
    if (EndsParagraph(name)) {
      std::ptrdiff_t i = static_cast<std::ptrdiff_t>(open_.size()) - 1;
      while (i >= 0 && !IsBlock(open_[static_cast<std::size_t>(i)])) --i;
      if (i >= 0 && open_[static_cast<std::size_t>(i)] == u"p") CloseThrough(i);
    }
    if (name == u"li") CloseThrough(OpenWithin({u"li"}, {u"ul", u"ol", u"table"}));
    if (name == u"dt" || name == u"dd") CloseThrough(OpenWithin({u"dt", u"dd"}, {u"dl", u"table"}));
    if (name == u"option") CloseThrough(OpenWithin({u"option"}, {u"select", u"table"}));
    if (name == u"td" || name == u"th") {
      CloseThrough(OpenWithin({u"td", u"th"}, {u"table"}));
      return TopIs({u"tr"});
    }
    if (name == u"tr") {
      CloseThrough(OpenWithin({u"tr"}, {u"table"}));
      return TopIs({u"table", u"thead", u"tbody", u"tfoot"});
    }
    if (name == u"thead" || name == u"tbody" || name == u"tfoot" || name == u"caption") {
      CloseThrough(OpenWithin({u"thead", u"tbody", u"tfoot", u"caption"}, {u"table"}));
      return TopIs({u"table"});
    }
    return true;
  }

  void Count(std::size_t depth) {
    const auto d = static_cast<uint64_t>(depth);
    ++cost_.Elements;
    cost_.Depth = std::max(cost_.Depth, depth);
    cost_.Nesting += d;
    cost_.NestingSquared += d * d;
  }

  void StartTag() {
    const QString name = TagName();
    bool selfClosed = false;
    const std::vector<TAttribute> attributes = Attributes(&selfClosed);
    if (!MakeRoomFor(name)) return;
    styleReadable_ = false;
    Count(open_.size() + 1);
    out_ += u'<';
    out_ += name;
    WriteAttributes(attributes, name == u"td" || name == u"th");
    if (IsVoid(name)) {
      out_ += u" />";
    } else if (selfClosed) {
      out_ += u"></";
      out_ += name;
      out_ += u'>';
    } else {
      out_ += u'>';
      open_.push_back(name);
      if (name == u"style") {
        styleOpen_ = true;
        styleWeight_ = {};
      }
    }
  }

  void EndTag() {
    const QString name = TagName();
    SkipMarkupDeclaration();
    for (std::size_t i = open_.size(); i-- > 0;) {
      if (open_[i] != name) continue;
      CloseThrough(static_cast<std::ptrdiff_t>(i));
      return;
    }
  }

  QStringView text_;
  std::size_t depthLimit_;
  std::size_t elementLimit_;
  qsizetype at_ = 0;
  QString out_;
  std::vector<QString> open_;
  bool styleOpen_ = false;      // inside a style element's text
  bool styleReadable_ = false;  // the last style element ended, nothing but end tags since
  TCssWeight styleWeight_;      // of the last style element
  TMarkupCost cost_;
};

}  // namespace

TCssWeight& TCssWeight::operator+=(const TCssWeight& other) {
  Selectors += other.Selectors;
  Declarations += other.Declarations;
  return *this;
}

TTidyPage TidyMarkup(QStringView html, std::size_t depthLimit, std::size_t elementLimit) {
  return TTidier(html, depthLimit, elementLimit).Walk();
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
