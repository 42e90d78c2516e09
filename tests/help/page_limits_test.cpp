#include "ui/help/page_limits.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/help/chm_file.h"

namespace {

std::string Repeat(std::string_view part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

TEST(PageLimits, MeasuresWhatTheLayoutPaysFor) {
  struct Case {
    std::string html;
    TPageShape expected;
  };
  const Case cases[] = {
      {"", {0, 0, 0, 0}},
      {"<p>a<br>b<img src=x.png><hr/></p>", {33, 4, 1, 0}},
      // Comments, quoted attributes and the text of scripts and styles hold no elements.
      {"<!-- <table><table> --><a title='>' href=\"<b>\">x</a><style>p>b{}</style>", {72, 2, 1, 0}},
      {"<table><tr><td><table><tr><td>x</td></tr></table></td></tr></table>", {67, 6, 6, 2}},
      // End tags that close nothing open change nothing; a page left open counts as open.
      {"</div></div><div><div><ul><li>", {30, 4, 4, 0}},
      {"<TABLE><Tr><TD>", {15, 3, 3, 1}},
  };
  for (const Case& c : cases) {
    const TPageShape shape = MeasurePage(c.html);
    EXPECT_EQ(shape.Bytes, c.expected.Bytes) << c.html;
    EXPECT_EQ(shape.Elements, c.expected.Elements) << c.html;
    EXPECT_EQ(shape.Depth, c.expected.Depth) << c.html;
    EXPECT_EQ(shape.TableDepth, c.expected.TableDepth) << c.html;
  }
}

TEST(PageLimits, RefusesPagesBeyondAnyOfThem) {
  const std::string tables = Repeat("<table><tr><td>", PageLimits.TableDepth) + "x";
  EXPECT_TRUE(IsWithinPageLimits(MeasurePage(tables)));
  EXPECT_FALSE(IsWithinPageLimits(MeasurePage("<table><tr><td>" + tables)));

  const std::string nested = Repeat("<div>", PageLimits.Depth);
  EXPECT_TRUE(IsWithinPageLimits(MeasurePage(nested)));
  EXPECT_FALSE(IsWithinPageLimits(MeasurePage(nested + "<div>")));

  const std::string many = Repeat("<b></b>", PageLimits.Elements);
  EXPECT_TRUE(IsWithinPageLimits(MeasurePage(many)));
  EXPECT_FALSE(IsWithinPageLimits(MeasurePage(many + "<i>")));

  const std::string big(PageLimits.Bytes, 'x');
  EXPECT_TRUE(IsWithinPageLimits(MeasurePage(big)));
  EXPECT_FALSE(IsWithinPageLimits(MeasurePage(big + "x")));
}

// The help the program ships stays far inside every limit: a quarter of each at most.
TEST(PageLimits, ShippedHelpIsFarInside) {
  const auto chm = TChmFile::Open(TARV_SHIPPED_CHM);
  ASSERT_TRUE(chm);
  for (uint32_t context = 1001; context <= 1004; ++context) {
    const auto topic = chm->TopicOfContext(context);
    ASSERT_TRUE(topic) << context;
    const auto page = chm->ReadObject(*topic);
    ASSERT_TRUE(page) << *topic;
    const TPageShape shape = MeasurePage(*page);
    EXPECT_LE(shape.Bytes * 4, PageLimits.Bytes) << *topic;
    EXPECT_LE(shape.Elements * 4, PageLimits.Elements) << *topic;
    EXPECT_LE(shape.Depth * 4, PageLimits.Depth) << *topic;
    EXPECT_LE(shape.TableDepth * 4, PageLimits.TableDepth) << *topic;
  }
}

}  // namespace
