// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/chm_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error, so a caller that needs content has to check for it, as the damage test does
// with the size.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A copy of a help file with some bytes changed, in a folder of its own.
class DamagedCopy {
 public:
  // The name keeps the copies of one run apart and the process id keeps runs side by side apart,
  // so two copies alive together need different names. The unnamed stream is destroyed at the end
  // of its statement, which flushes and closes the file before the constructor returns.
  explicit DamagedCopy(const std::string& name, std::string bytes) {
    dir_ = std::filesystem::temp_directory_path() / ("tarv_chm_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "damaged.chm").string();
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~DamagedCopy() { std::filesystem::remove_all(dir_); }
  const std::string& Path() const { return path_; }

 private:
  std::filesystem::path dir_;
  std::string path_;
};

// A context without a topic gives nullopt, not an empty string, so a caller can tell "no such
// topic" from a topic name.
TEST(ChmFile, ResolvesContextsToTheirTopics) {
  const auto chm = TChmFile::Open(TARV_SAMPLE_CHM);
  ASSERT_TRUE(chm);
  // chmcmd stores the topics with the compiling folder in front; the reader drops it.
  EXPECT_EQ(chm->TopicOfContext(1001), "/first.htm");
  EXPECT_EQ(chm->TopicOfContext(1002), "/second.htm");
  EXPECT_EQ(chm->TopicOfContext(1003), "/cyrillic.htm");
  EXPECT_EQ(chm->TopicOfContext(1004), std::nullopt);
  EXPECT_EQ(chm->TopicOfContext(0), std::nullopt);
}

TEST(ChmFile, ReadsWindowTypesByName) {
  const auto chm = TChmFile::Open(TARV_SAMPLE_CHM);
  ASSERT_TRUE(chm);
  const auto main = chm->FindWindowType("main");
  ASSERT_TRUE(main);
  EXPECT_EQ(main->Caption, "Sample help");
  EXPECT_EQ(main->Home, "/first.htm");
  // The last two numbers are the far corner, not a size: this window is 650 - 10 = 640 wide and
  // 500 - 20 = 480 high. The outer parentheses keep the macro from splitting the braces at their
  // commas.
  EXPECT_EQ(main->Rect, (TChmRect{10, 20, 650, 500}));

  const auto bare = chm->FindWindowType("bare");
  ASSERT_TRUE(bare);
  // A window type can be found and still have an empty rectangle, so finding one does not promise
  // a usable position.
  EXPECT_TRUE(bare->Rect.IsEmpty());

  EXPECT_FALSE(chm->FindWindowType("missing"));
  EXPECT_FALSE(chm->FindWindowType("Main"));  // names are exact
  EXPECT_FALSE(chm->FindWindowType(""));
}

TEST(ChmFile, FileWithoutWindowSectionHasNoWindowTypes) {
  const auto chm = TChmFile::Open(TARV_NOWINDOW_CHM);
  ASSERT_TRUE(chm);
  // The lack of window types must not spoil the rest: contexts and the language of the same file
  // still answer.
  EXPECT_FALSE(chm->FindWindowType("main"));
  EXPECT_EQ(chm->TopicOfContext(1001), "/first.htm");
  EXPECT_EQ(chm->LanguageId(), 0x409u);
}

TEST(ChmFile, ReadsSystemInformationAndObjects) {
  const auto chm = TChmFile::Open(TARV_SAMPLE_CHM);
  ASSERT_TRUE(chm);
  EXPECT_EQ(chm->DefaultTopic(), "/first.htm");
  EXPECT_EQ(chm->Title(), "Sample");
  EXPECT_EQ(chm->DefaultWindow(), "main");
  EXPECT_EQ(chm->LanguageId(), 0x419u);

  const auto png = chm->ReadObject("/dot.png");
  ASSERT_TRUE(png);
  // Compared with the source picture byte for byte, because any text conversion on the way would
  // spoil a binary object.
  EXPECT_EQ(*png, ReadAll(std::string(TARV_SOURCE_FIXTURES) + "/dot.png"));
  EXPECT_FALSE(chm->ReadObject("/nothing.htm"));
  EXPECT_FALSE(chm->ReadObject(""));
  EXPECT_FALSE(chm->ReadObject(std::string(4000, 'a')));
}

TEST(ChmFile, DecodesCyrillicTopicByTheFilesLanguage) {
  const auto chm = TChmFile::Open(TARV_SAMPLE_CHM);
  ASSERT_TRUE(chm);
  const auto page = chm->ReadObject(*chm->TopicOfContext(1003));
  ASSERT_TRUE(page);
  // The page must declare no charset, or the fallback to the file's language (0x419, hence CP1251)
  // would not be what this test exercises.
  ASSERT_EQ(DeclaredCharset(*page), "");
  EXPECT_EQ(CodePageOfLanguage(chm->LanguageId()), "CP1251");
  const auto text = ToUtf8(*page, CodePageOfLanguage(chm->LanguageId()));
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("<title>Правила</title>"), std::string::npos);
  EXPECT_NE(text->find("Свара: кон остаётся на столе."), std::string::npos);
}

TEST(ChmFile, ShippedHelpHasAllContextsAndTheMainWindow) {
  const auto chm = TChmFile::Open(TARV_SHIPPED_CHM);
  ASSERT_TRUE(chm);
  for (uint32_t context : {1001u, 1002u, 1003u, 1004u}) {
    // Each topic has a Russian page and, 1000 above, an English one, each in one language.
    for (const auto& [offset, other] : {std::pair{0u, "Svara"}, std::pair{1000u, "\u0421\u0432\u0430\u0440"}}) {
      const auto topic = chm->TopicOfContext(context + offset);
      ASSERT_TRUE(topic) << context + offset;
      const auto page = chm->ReadObject(*topic);
      ASSERT_TRUE(page) << context + offset;
      EXPECT_EQ(DeclaredCharset(*page), "utf-8") << context + offset;
      // The word searched for belongs to the other language: "Svara" must not occur in the Russian
      // page, nor the Cyrillic letters in the English one. A plain byte search is enough once the
      // page is known to declare UTF-8.
      EXPECT_EQ(page->find(other), std::string::npos) << context + offset;
    }
  }
  EXPECT_TRUE(chm->FindWindowType("main"));
  EXPECT_EQ(chm->FindWindowType("main_en")->Home, "/overview_en.htm");
  EXPECT_EQ(chm->LanguageId(), 0x419u);
}

TEST(ChmFile, MissingOrForeignFilesDoNotOpen) {
  EXPECT_FALSE(TChmFile::Open("/nonexistent/tarvru.chm"));
  DamagedCopy notHelp("text", "this is not a help file at all");
  EXPECT_FALSE(TChmFile::Open(notHelp.Path()));
  DamagedCopy empty("empty", "");
  EXPECT_FALSE(TChmFile::Open(empty.Path()));
}

TEST(ChmFile, DamagedFilesAreReadSafely) {
  const std::string original = ReadAll(TARV_SAMPLE_CHM);
  // The offsets below count back from the end by up to 200 and forward to 0x100 + 64 = 320. This
  // size keeps the unsigned subtractions from wrapping and makes each cut really shorten the file;
  // it also stops the test if the sample could not be read.
  ASSERT_GT(original.size(), 4096u);
  // Cut at several places and scribble over the directory and the content: whatever
  // opens must answer every question without reading out of bounds.
  std::vector<std::string> variants;
  for (std::size_t cut : {std::size_t(100), std::size_t(600), original.size() / 2, original.size() - 10}) {
    variants.push_back(original.substr(0, cut));
  }
  for (std::size_t at : {std::size_t(0x60), std::size_t(0x100), original.size() / 3, original.size() - 200}) {
    std::string bytes = original;
    // Subtracting from 0xFF flips all eight bits, so 0x00 becomes 0xFF and 0x54 becomes 0xAB. No
    // byte is its own complement, so each of the 64 really changes.
    for (std::size_t i = at; i < std::min(at + 64, bytes.size()); ++i) bytes[i] = char(0xFF - bytes[i]);
    variants.push_back(bytes);
  }
  for (std::size_t i = 0; i < variants.size(); ++i) {
    DamagedCopy copy("damaged" + std::to_string(i), variants[i]);
    const auto chm = TChmFile::Open(copy.Path());
    // Refusing a variant is as good an answer as opening it. For those that open, the results
    // below are dropped on purpose: what counts is that each call returns.
    if (!chm) continue;
    for (uint32_t context : {1001u, 1002u, 1003u}) {
      if (const auto topic = chm->TopicOfContext(context)) chm->ReadObject(*topic);
    }
    chm->FindWindowType("main");
    chm->ReadObject("/first.htm");
  }
}

// A link is taken from the folder of the page that holds it: "/pages/a.htm" with "../pics/c.png"
// drops "a.htm", climbs out of "/pages" and gives "/pics/c.png". Climbing above the root gives
// nullopt, and so does a link with no path.
TEST(ChmFile, ResolvesLinksInsideTheArchive) {
  struct Case {
    const char* base;
    const char* link;
    std::optional<std::string> expected;
  };
  // The table keeps only a pointer to this text, so the string must outlive it.
  const std::string longLink(100000, 'a');
  const Case cases[] = {
      {"/first.htm", "second.htm", "/second.htm"},
      {"/first.htm", "second.htm#part", "/second.htm"},
      {"/first.htm", "second.htm?x=1", "/second.htm"},
      {"/pages/a.htm", "b.htm", "/pages/b.htm"},
      {"/pages/a.htm", "../pics/c.png", "/pics/c.png"},
      {"/pages/a.htm", "./b.htm", "/pages/b.htm"},
      {"/pages/a.htm", "/top.htm", "/top.htm"},
      {"/pages/a.htm", "sub\\d.htm", "/pages/sub/d.htm"},
      {"/a.htm", "my%20page.htm", "/my page.htm"},
      {"/a.htm", "bad%2", "/bad%2"},
      {"/a.htm", "ms-its:tarvru.chm::/rules.htm", "/rules.htm"},
      {"/a.htm", "../escape.htm", std::nullopt},
      {"/pages/a.htm", "../../etc/passwd", std::nullopt},
      {"/a.htm", "", std::nullopt},
      {"/a.htm", "#only-fragment", std::nullopt},
      {"/a.htm", longLink.c_str(), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TChmFile::ResolveLink(c.base, c.link), c.expected) << c.base << " + " << c.link;
  }
}

// The answer is in lower case whatever the page writes, and empty when no meta tag declares a
// charset, which lets callers compare it directly.
TEST(ChmFile, FindsDeclaredCharsets) {
  EXPECT_EQ(DeclaredCharset("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"),
            "windows-1251");
  EXPECT_EQ(DeclaredCharset("<META CHARSET='UTF-8'/>"), "utf-8");
  EXPECT_EQ(DeclaredCharset("<html><p>charset=koi8-r is only text</p>"), "");
  EXPECT_EQ(DeclaredCharset("<meta name=\"x\"><meta charset=\"cp1251\">"), "cp1251");
  EXPECT_EQ(DeclaredCharset("<meta charset="), "");
}

// In the broken UTF-8 case the literal is split after \xFF because a hex escape takes in all hex
// digits that follow, and "b" is one.
TEST(ChmFile, ConvertsCodePagesToUtf8) {
  EXPECT_EQ(CodePageOfLanguage(0x409), "CP1252");
  EXPECT_EQ(CodePageOfLanguage(0x422), "CP1251");
  EXPECT_EQ(ToUtf8("\xCA\xEE\xED", "CP1251"), "Кон");
  EXPECT_EQ(ToUtf8("caf\xE9", "CP1252"), "café");
  // Broken UTF-8 keeps going with replacement characters.
  EXPECT_EQ(ToUtf8("a\xFF"
                   "b",
                   "UTF-8"),
            "a\xEF\xBF\xBD"
            "b");
  // An unknown charset gives nullopt, not the text unconverted.
  EXPECT_EQ(ToUtf8("x", "no-such-charset"), std::nullopt);
}

}  // namespace
