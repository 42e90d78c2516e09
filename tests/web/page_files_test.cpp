// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <string>

namespace {
QByteArray Header(const TPageAnswer& answer, const char* name) {
  for (const auto& [key, value] : answer.Headers) {
    if (key == name) return value;
  }
  return {};
}

void ExpectSafeHeaders(const TPageAnswer& answer) {
  const QByteArray policy = Header(answer, "Content-Security-Policy");
  EXPECT_TRUE(policy.startsWith("default-src 'none'; script-src 'self'; style-src 'self'")) << policy.toStdString();
  EXPECT_FALSE(policy.contains("unsafe")) << policy.toStdString();
  EXPECT_EQ(Header(answer, "X-Content-Type-Options"), "nosniff");
  EXPECT_EQ(Header(answer, "Referrer-Policy"), "no-referrer");
  EXPECT_FALSE(Header(answer, "Cache-Control").isEmpty());
}
}  // namespace

// Every listed path answers with the compiled-in file, its type and the headers; the page
// itself, which carries the join code in its address, is never kept in a cache.
TEST(PageFiles, EveryListedFileIsServedWithItsTypeAndHeaders) {
  for (const QByteArray& path : PagePaths()) {
    SCOPED_TRACE(path.toStdString());
    const TPageAnswer answer = AnswerPageRequest("GET", path, "127.0.0.1:7345");
    ASSERT_EQ(answer.Status, 200);
    EXPECT_FALSE(answer.Body.isEmpty());
    const QByteArray type = path == "/"             ? "text/html; charset=utf-8"
                            : path.endsWith(".js")  ? "text/javascript; charset=utf-8"
                            : path.endsWith(".css") ? "text/css; charset=utf-8"
                                                    : "image/svg+xml";
    EXPECT_EQ(answer.ContentType, type);
    ExpectSafeHeaders(answer);
  }
  EXPECT_EQ(Header(AnswerPageRequest("GET", "/", "127.0.0.1:7345"), "Cache-Control"), "no-store");
  EXPECT_EQ(Header(AnswerPageRequest("GET", "/main.js", "127.0.0.1:7345"), "Cache-Control"), "no-store");
}

// A module or style sheet added to web/ but not to the served list would leave the page
// broken in the browser: every file of the folder must be served, as it is on disk.
TEST(PageFiles, EveryFileOfThePageFolderIsServedAsWritten) {
  const QDir folder(QStringLiteral(TARV_WEB_SOURCE_DIR));
  const QStringList files = folder.entryList({"*.html", "*.js", "*.css"}, QDir::Files);
  ASSERT_FALSE(files.isEmpty());
  const std::vector<QByteArray> paths = PagePaths();
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    const QByteArray path = name == "index.html" ? QByteArray("/") : "/" + name.toUtf8();
    EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end());
    QFile source(folder.filePath(name));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(AnswerPageRequest("GET", path, "h:1").Body, source.readAll());
  }
}

// Nothing but the exact listed paths: no way up or out, no encoded dots, no listing, no
// other name for a file, no picture the page does not use.
TEST(PageFiles, AnyOtherPathIsNotFound) {
  for (const char* path : {"",
                           "/index.html",
                           "//",
                           "/../CMakeLists.txt",
                           "/art/../main.js",
                           "/%2e%2e/%2e%2e/etc/passwd",
                           "/%2E%2E%2Fmain.js",
                           "/art/%2e%2e/main.js",
                           "/etc/passwd",
                           "//etc/passwd",
                           "/art/",
                           "/art",
                           "/art/0.svg",
                           "/art/01.svg",
                           "/art/29.svg",
                           "/art/100.svg",
                           "/art/1.svg/",
                           "/art/-1.svg",
                           "/art/1.SVG",
                           "/MAIN.JS",
                           "/main.js/",
                           "/main.js%00",
                           "/main.js?x",
                           "/web/index.html",
                           ":/web/index.html",
                           "/:/web/main.js",
                           "/page.css.map",
                           "/.git/config",
                           "/node_modules/ws/index.js",
                           "\\main.js"}) {
    SCOPED_TRACE(path);
    const TPageAnswer answer = AnswerPageRequest("GET", path, "127.0.0.1:7345");
    EXPECT_EQ(answer.Status, 404);
    EXPECT_TRUE(answer.Body.isEmpty());
    ExpectSafeHeaders(answer);
  }
}

TEST(PageFiles, OnlyGetIsAnswered) {
  for (const char* method : {"POST", "PUT", "DELETE", "HEAD", "OTHER"}) {
    const TPageAnswer answer = AnswerPageRequest(method, "/", "127.0.0.1:7345");
    EXPECT_EQ(answer.Status, 405) << method;
    EXPECT_TRUE(answer.Body.isEmpty());
    EXPECT_EQ(Header(answer, "Allow"), "GET");
  }
}

// The page may open its WebSocket at the host it came from; a Host header that is not a
// plain name or address with a port adds nothing to the policy.
TEST(PageFiles, ThePolicyNamesOnlyAPlainHostForTheWebSocket) {
  const auto connect = [](const char* host) {
    const QByteArray policy = Header(AnswerPageRequest("GET", "/", host), "Content-Security-Policy");
    const qsizetype from = policy.indexOf("connect-src");
    return policy.mid(from, policy.indexOf(';', from) - from).toStdString();
  };
  EXPECT_EQ(connect("127.0.0.1:7345"), "connect-src 'self' ws://127.0.0.1:7345");
  EXPECT_EQ(connect("[::1]:7345"), "connect-src 'self' ws://[::1]:7345");
  EXPECT_EQ(connect("kitchen.local:7345"), "connect-src 'self' ws://kitchen.local:7345");
  for (const char* host : {"", "a; script-src *", "a 'unsafe-inline'", "a,b", "a/b", "a\r\nSet-Cookie: x"}) {
    EXPECT_EQ(connect(host), "connect-src 'self'") << host;
  }
}
