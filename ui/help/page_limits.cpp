#include "ui/help/page_limits.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "settings/ascii_names.h"

namespace {

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::any_of(names.begin(), names.end(), [name](std::string_view n) { return SameAsciiName(name, n); });
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNameChar(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == ':' || c == '_'; }

bool IsVoid(std::string_view name) {
  return IsOneOf(name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param",
                        "source", "track", "wbr"});
}

// Elements whose content is text up to their own end tag.
bool HoldsRawText(std::string_view name) { return IsOneOf(name, {"script", "style", "title", "textarea"}); }

// An element that a new one of its kind ends: the kinds it ends, and the elements the search
// for an open one of them stops at.
struct TImpliedEnd {
  std::string_view Name;
  std::initializer_list<std::string_view> Ends;
  std::initializer_list<std::string_view> StopsAt;
};
const std::array<TImpliedEnd, 8> ImpliedEnds = {{
    {"p", {"p"}, {"div", "td", "th", "li", "table", "blockquote", "body"}},
    {"li", {"li"}, {"ul", "ol"}},
    {"dt", {"dt", "dd"}, {"dl"}},
    {"dd", {"dt", "dd"}, {"dl"}},
    {"tr", {"tr"}, {"table"}},
    {"td", {"td", "th"}, {"tr", "table"}},
    {"th", {"td", "th"}, {"tr", "table"}},
    {"option", {"option"}, {"select"}},
}};

class TPageScanner {
 public:
  explicit TPageScanner(std::string_view html) : html_(html) { shape_.Bytes = html.size(); }

  // Stops as soon as the page is beyond a limit: the shape is then as far as it got, and
  // no hostile page costs more than a page at the limits.
  TPageShape Scan() {
    while (at_ < html_.size() && IsWithinPageLimits(shape_)) {
      const std::size_t open = html_.find('<', at_);
      if (open == std::string_view::npos) break;
      at_ = open + 1;
      if (Take("!--")) {
        SkipPast("-->");
      } else if (Take("!") || Take("?")) {
        SkipPast(">");
      } else if (Take("/")) {
        EndTag(Name());
        SkipPast(">");
      } else if (at_ < html_.size() && IsLetter(html_[at_])) {
        StartTag(Name());
      }
    }
    return shape_;
  }

 private:
  bool Take(std::string_view text) {
    if (!html_.substr(at_).starts_with(text)) return false;
    at_ += text.size();
    return true;
  }

  void SkipPast(std::string_view text) {
    const std::size_t found = html_.find(text, at_);
    at_ = found == std::string_view::npos ? html_.size() : found + text.size();
  }

  std::string_view Name() {
    const std::size_t start = at_;
    while (at_ < html_.size() && IsNameChar(html_[at_])) ++at_;
    return html_.substr(start, at_ - start);
  }

  // Past the attributes and the ">"; true when the tag closes itself ("/>").
  bool SkipAttributes() {
    char last = 0;
    while (at_ < html_.size()) {
      const char c = html_[at_++];
      if (c == '"' || c == '\'') {
        const std::size_t end = html_.find(c, at_);
        at_ = end == std::string_view::npos ? html_.size() : end + 1;
      } else if (c == '>') {
        return last == '/';
      }
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') last = c;
    }
    return false;
  }

  void StartTag(std::string_view name) {
    ++shape_.Elements;
    const bool closed = SkipAttributes();
    for (const TImpliedEnd& implied : ImpliedEnds) {
      if (SameAsciiName(name, implied.Name)) EndOpen(implied.Ends, implied.StopsAt);
    }
    if (closed || IsVoid(name)) return;
    if (HoldsRawText(name)) {
      SkipRawText(name);
      shape_.Depth = std::max(shape_.Depth, open_.size() + 1);
      return;
    }
    open_.push_back(name);
    if (SameAsciiName(name, "table")) ++tables_;
    shape_.Depth = std::max(shape_.Depth, open_.size());
    shape_.TableDepth = std::max(shape_.TableDepth, tables_);
  }

  void SkipRawText(std::string_view name) {
    while (at_ < html_.size()) {
      SkipPast("</");
      const std::size_t end = at_ + name.size();
      if (SameAsciiName(html_.substr(at_, name.size()), name) && (end >= html_.size() || !IsNameChar(html_[end]))) {
        SkipPast(">");
        return;
      }
    }
  }

  // Closes the innermost open element of one of the kinds, unless a stop comes first.
  void EndOpen(std::initializer_list<std::string_view> kinds, std::initializer_list<std::string_view> stops) {
    for (std::size_t i = open_.size(); i-- > 0;) {
      if (IsOneOf(open_[i], kinds)) {
        PopTo(i);
        return;
      }
      if (IsOneOf(open_[i], stops)) return;
    }
  }

  void EndTag(std::string_view name) {
    for (std::size_t i = open_.size(); i-- > 0;) {
      if (SameAsciiName(open_[i], name)) {
        PopTo(i);
        return;
      }
    }
  }

  void PopTo(std::size_t index) {
    while (open_.size() > index) {
      if (SameAsciiName(open_.back(), "table")) --tables_;
      open_.pop_back();
    }
  }

  std::string_view html_;
  std::size_t at_ = 0;
  std::vector<std::string_view> open_;
  std::size_t tables_ = 0;
  TPageShape shape_;
};

}  // namespace

TPageShape MeasurePage(std::string_view html) { return TPageScanner(html).Scan(); }

bool IsWithinPageLimits(const TPageShape& shape) {
  return shape.Bytes <= PageLimits.Bytes && shape.Elements <= PageLimits.Elements && shape.Depth <= PageLimits.Depth &&
         shape.TableDepth <= PageLimits.TableDepth;
}
