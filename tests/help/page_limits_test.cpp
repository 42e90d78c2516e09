// SPDX-License-Identifier: GPL-3.0-or-later
#include <QBuffer>
#include <QImage>
#include <QTextDocument>
#include <QtTest>
#include <map>

#include "ui/help/chm_file.h"
#include "ui/help/help_window.h"
#include "ui/help/markup_cost.h"
#include "ui/help/page_budget.h"
#include "ui/help/page_limits.h"

namespace {

QString Repeat(const QString& part, int times) {
  QString text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

// A help file made of the pages and pictures a test puts in it.
class TArchive final : public THelpArchive {
 public:
  std::optional<std::string> ReadObject(std::string_view path) const override {
    const auto found = objects.find(std::string(path));
    return found == objects.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  uint32_t LanguageId() const override { return 0x409; }

  std::map<std::string, std::string> objects;
};

std::string Picture(int width, int height, const char* format = "PNG") {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes.toStdString();
}

// The signature and header of a PNG picture of that size, all a reader needs to tell its size.
std::string PngHeader(quint32 width, quint32 height) {
  QByteArray header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (const quint32 side : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) header += char(side >> shift);
  }
  header += QByteArray("\x08\x02\0\0\0", 5);
  const quint32 crc = ~[&] {
    quint32 c = 0xFFFFFFFF;
    for (const char byte : header.mid(12)) {
      c ^= quint8(byte);
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320 & (0 - (c & 1)));
    }
    return c;
  }();
  for (int shift = 24; shift >= 0; shift -= 8) header += char(crc >> shift);
  return header.toStdString();
}

const QString NotShown = QStringLiteral("This help page cannot be shown.");

}  // namespace

class PageLimitsTest : public QObject {
  Q_OBJECT

 private slots:
  void tidyWritesEveryEnd_data();
  void tidyWritesEveryEnd();
  void limitsWereMeasuredWithThisQt();
  void pagesThatFooledTheOldCheckAreNotShown_data();
  void pagesThatFooledTheOldCheckAreNotShown();
  void styleSheetsOnlyWithinTheParsersBudget();
  void picturesOnlyWithinTheirBudget();
  void shippedHelpIsFarInside();

 private:
  // Shows page.htm of the archive and tells whether it was shown.
  static bool Shown(const std::shared_ptr<TArchive>& archive, QString* text = nullptr);
};

bool PageLimitsTest::Shown(const std::shared_ptr<TArchive>& archive, QString* text) {
  THelpBrowser browser(nullptr);
  browser.resize(640, 480);
  browser.SetFile(archive);
  browser.ShowTopic("/page.htm");
  const QString plain = browser.document()->toPlainText();
  if (text) *text = plain;
  return !plain.contains(NotShown);
}

// The page is written again in plain markup before Qt parses it: every end written, in the
// order the elements started, table parts only inside their table, attributes quoted,
// nothing Qt could read as a tag that the measure did not count.
void PageLimitsTest::tidyWritesEveryEnd_data() {
  QTest::addColumn<QString>("html");
  QTest::addColumn<QString>("tidy");
  QTest::addColumn<int>("elements");
  QTest::addColumn<int>("depth");
  QTest::newRow("nested") << "<html><body><div><b>x</b></div></body></html>"
                          << "<html><body><div><b>x</b></div></body></html>" << 4 << 4;
  QTest::newRow("voids and self-closed") << "<p>a<br>b<img src=x.png><hr/><span/>c</p>"
                                         << "<p>a<br />b<img src=\"x.png\" /></p><hr /><span></span>c" << 5 << 2;
  QTest::newRow("stray cell and row left out") << "<td>x<div><tr>y"
                                               << "x<div>y</div>" << 1 << 1;
  QTest::newRow("cells end cells") << "<table><tr><td>a<td>b<TD>c</table>"
                                   << "<table><tr><td>a</td><td>b</td><td>c</td></tr></table>" << 5 << 3;
  QTest::newRow("paragraph ends paragraph through inline") << "<p><b><i><p>x"
                                                           << "<p><b><i></i></b></p><p>x</p>" << 4 << 3;
  QTest::newRow("list item ends list item") << "<ul><li>a<li>b"
                                            << "<ul><li>a</li><li>b</li></ul>" << 3 << 2;
  QTest::newRow("quotes in attributes") << "<div a\"b='>'><div title='<i>\"&amp;&x'>"
                                        << "<div><div title=\"&lt;i&gt;&quot;&amp;&amp;x\"></div></div>" << 2 << 2;
  QTest::newRow("comment and declarations") << "<!DOCTYPE html><!-- <div><div> --><?x?><div>"
                                            << "<div></div>" << 1 << 1;
  QTest::newRow("end tag closes the nearest of its name") << "<b><i><b><i></b><u>"
                                                          << "<b><i><b><i></i></b><u></u></i></b>" << 5 << 4;
  QTest::newRow("stray end tags and text") << "</x>a < b & c</br>"
                                           << "a &lt; b &amp; c" << 0 << 0;
  QTest::newRow("style text holds no tag") << "<style>a > b{c:d}<div></style>x"
                                           << "<style>a > b{c:d}div></style>x" << 1 << 1;
  QTest::newRow("spans only as numbers") << "<table><tr><td colspan=&#50;0 rowspan=' 3'>"
                                         << "<table><tr><td rowspan=\" 3\"></td></tr></table>" << 3 << 3;
}

void PageLimitsTest::tidyWritesEveryEnd() {
  QFETCH(QString, html);
  QFETCH(QString, tidy);
  QFETCH(int, elements);
  QFETCH(int, depth);
  const TTidyPage page = TidyMarkup(html, 1000, 1000);
  QCOMPARE(page.Html, tidy);
  QCOMPARE(page.Cost.Elements, std::size_t(elements));
  QCOMPARE(page.Cost.Depth, std::size_t(depth));
}

// The limits and the cost model were measured with Qt 6.4's parser: a newer Qt must be
// measured again (a deep page with rules against the time it takes) before this is raised.
void PageLimitsTest::limitsWereMeasuredWithThisQt() {
  QCOMPARE(QT_VERSION_MAJOR, 6);
  QCOMPARE(QT_VERSION_MINOR, 4);
  // Elements written self-closed hold nothing in Qt's tree: what follows a link is shown.
  QTextDocument document;
  document.setHtml(TidyMarkup(u"<link rel=x><p>shown", 100, 100).Html);
  QCOMPARE(document.toPlainText(), QStringLiteral("shown"));
}

// The ways an older check's own reading of a page disagreed with Qt's parser, each in front
// of 24 nested tables (which held the layout for minutes), and the other costly pages: none
// is laid out.
void PageLimitsTest::pagesThatFooledTheOldCheckAreNotShown_data() {
  QTest::addColumn<QString>("html");
  const QString tables = Repeat(QStringLiteral("<table><tr><td>"), 24) + QStringLiteral("deep");
  QTest::newRow("quote inside an attribute name") << "<p a\"b='>'>" + tables;
  QTest::newRow("textarea") << "<textarea>" + tables;
  QTest::newRow("implied end of li") << Repeat(QStringLiteral("<ul><li>a<li>"), 10) + tables;
  QTest::newRow("implied end of option") << Repeat(QStringLiteral("<select><option>a<option>"), 10) + tables;
  QTest::newRow("nested tables") << tables;
  QTest::newRow("deep and styled") << "<style>" + Repeat(QStringLiteral("x *{color:red}"), 40) + "</style>" +
                                          Repeat(QStringLiteral("<div>"), 60);
  QTest::newRow("many elements") << Repeat(QStringLiteral("<b></b>"), 6000);
  QTest::newRow("a wide table") << "<table><tr><td colspan=5000>x</table>";
  QTest::newRow("many wide rows") << "<table>" + Repeat(QStringLiteral("<tr><td colspan=\"20480\">x"), 200);
  QTest::newRow("a long row span") << "<table><tr><td rowspan=2000000000>x</table>";
  QTest::newRow("a picture shown huge") << "<img src=dot.png width=100000 height=10>";
  QTest::newRow("one style sheet read at each end") << Repeat(QStringLiteral("<div>"), 30) + "<style>" +
                                                           Repeat(QStringLiteral("a{b:c}"), 100) + "</style>" +
                                                           Repeat(QStringLiteral("</div><div>"), 30);
}

void PageLimitsTest::pagesThatFooledTheOldCheckAreNotShown() {
  QFETCH(QString, html);
  auto archive = std::make_shared<TArchive>();
  archive->objects["/page.htm"] = html.toStdString();
  archive->objects["/dot.png"] = Picture(1, 1);
  QVERIFY(!Shown(archive));
}

// A style sheet that would make the parse of this page too costly is left out; the page is
// shown without it. Two sheets each within the budget but not together: the second is left.
void PageLimitsTest::styleSheetsOnlyWithinTheParsersBudget() {
  const QString deep = Repeat(QStringLiteral("<div>"), 40) + QStringLiteral("x");
  const QString rules = Repeat(QStringLiteral("x * {color: red}\n"), 20);
  TPageBudget budget;
  QVERIFY(budget.StartPage(deep));
  QVERIFY(budget.AdmitStyleSheet(rules));
  QVERIFY(!budget.AdmitStyleSheet(rules + rules));
  budget.Restart();
  QVERIFY(budget.AdmitStyleSheet(rules + rules));
  QVERIFY(!budget.AdmitStyleSheet(rules));

  auto archive = std::make_shared<TArchive>();
  archive->objects["/page.htm"] =
      "<head><link rel=stylesheet type=\"text/css\" href=big.css></head>" + deep.toStdString();
  archive->objects["/big.css"] = Repeat(QStringLiteral("x * {color: red}\n"), 2000).toStdString();
  QString text;
  QVERIFY(Shown(archive, &text));
  QVERIFY(text.contains(QLatin1Char('x')));
}

// Pictures are read only up to a size, a number and a total per page, their size taken from
// their headers before anything is decoded.
void PageLimitsTest::picturesOnlyWithinTheirBudget() {
  TPageBudget budget;
  QVERIFY(budget.StartPage(QStringLiteral("<p>x</p>")));
  QVERIFY(budget.ReadPicture(PngHeader(TPageBudget::PictureSide + 1, 1)).isNull());
  QVERIFY(budget.ReadPicture(PngHeader(1, TPageBudget::PictureSide + 1)).isNull());
  QVERIFY(budget.ReadPicture(PngHeader(2049, 2048)).isNull());
  QVERIFY(budget.ReadPicture(PngHeader(5700, 5700)).isNull());
  QVERIFY(budget.ReadPicture("not a picture").isNull());
  const std::string large = Picture(2048, 2048, "BMP");  // quick to make and read
  for (int i = 0; i < 4; ++i) QVERIFY(!budget.ReadPicture(large).isNull());
  QVERIFY(budget.ReadPicture(Picture(1, 1)).isNull());  // 16 million pixels are taken
  budget.Restart();
  const std::string small = Picture(2, 2);
  for (std::size_t i = 0; i < TPageBudget::PagePictures; ++i) QVERIFY(!budget.ReadPicture(small).isNull());
  QVERIFY(budget.ReadPicture(small).isNull());

  // Twenty pictures of 5,700 x 5,700 on one page: none is read.
  auto archive = std::make_shared<TArchive>();
  archive->objects["/big.png"] = PngHeader(5700, 5700);
  archive->objects["/page.htm"] = Repeat(QStringLiteral("<img src=big.png>"), 20).toStdString();
  THelpBrowser browser(nullptr);
  browser.SetFile(archive);
  browser.ShowTopic("/page.htm");
  QVERIFY(browser.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("chm:/big.png")))
              .value<QImage>()
              .isNull());
}

// The help the program ships stays far inside every limit: a quarter of each at most.
void PageLimitsTest::shippedHelpIsFarInside() {
  const auto chm = TChmFile::Open(TARV_SHIPPED_CHM);
  QVERIFY(chm);
  for (uint32_t context = 1001; context <= 1004; ++context) {
    const auto topic = chm->TopicOfContext(context);
    QVERIFY(topic);
    const auto page = chm->ReadObject(*topic);
    QVERIFY(page);
    const auto css = chm->ReadObject("/style.css");
    QVERIFY(css);
    const TTidyPage tidy = TidyMarkup(QString::fromStdString(*page), PageLimits::Depth, PageLimits::Elements);
    const TMarkupCost& cost = tidy.Cost;
    const uint64_t work = ParseWork(cost, MeasureCss(QString::fromStdString(*css)));
    qInfo("%s: %zu bytes, %zu elements, depth %zu, parse work %llu", topic->c_str(), page->size(), cost.Elements,
          cost.Depth, static_cast<unsigned long long>(work));
    QVERIFY(page->size() * 4 <= PageLimits::Bytes);
    QVERIFY(cost.Elements * 4 <= PageLimits::Elements);
    QVERIFY(cost.Depth * 4 <= PageLimits::Depth);
    QVERIFY(work * 4 <= PageLimits::ParseWork);

    // Written again, the page reads as it was written.
    QTextDocument document;
    document.setHtml(tidy.Html);
    QTextDocument asWritten;
    asWritten.setHtml(QString::fromStdString(*page));
    QCOMPARE(document.toPlainText(), asWritten.toPlainText());
    QCOMPARE(document.blockCount(), asWritten.blockCount());
    const TDocumentShape shape = MeasureDocument(document);
    QVERIFY(shape.TableDepth * 4 <= PageLimits::TableDepth);
    QVERIFY(shape.Frames * 4 <= PageLimits::Frames);
    QVERIFY(shape.TableCells * 4 <= PageLimits::TableCells);
    QVERIFY(shape.Blocks * 4 <= PageLimits::Blocks);
    QVERIFY(shape.Pictures * 4 <= PageLimits::Pictures);
  }
}

QTEST_MAIN(PageLimitsTest)
#include "page_limits_test.moc"
