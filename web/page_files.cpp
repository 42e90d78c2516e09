// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_files.h"

#include <QFile>
#include <algorithm>
#include <array>

namespace {

struct TServedFile {
  const char* Path;      // the request path, exactly
  const char* Resource;  // the compiled-in file
  const char* Type;
};

constexpr const char* Html = "text/html; charset=utf-8";
constexpr const char* Css = "text/css; charset=utf-8";
constexpr const char* Script = "text/javascript; charset=utf-8";
constexpr const char* Svg = "image/svg+xml";

// The pictures the page shows: the cards 1..21, the back 22, the portraits 23..27, the
// money 28, and the program's icon.
constexpr int LastPicture = 28;

constexpr std::array<TServedFile, 10> ServedFiles{{
    {"/", ":/web/index.html", Html},
    {"/page.css", ":/web/page.css", Css},
    {"/main.js", ":/web/main.js", Script},
    {"/connection.js", ":/web/connection.js", Script},
    {"/messages.js", ":/web/messages.js", Script},
    {"/table.js", ":/web/table.js", Script},
    {"/cards.js", ":/web/cards.js", Script},
    {"/keys.js", ":/web/keys.js", Script},
    {"/texts.js", ":/web/texts.js", Script},
    {"/art/tarv.svg", ":/web/art/tarv.svg", Svg},
}};

// "/art/<1..28>.svg", the picture's number, or 0.
int PictureNumber(QByteArrayView path) {
  constexpr QByteArrayView prefix("/art/"), suffix(".svg");
  if (!path.startsWith(prefix) || !path.endsWith(suffix)) return 0;
  const QByteArrayView digits = path.sliced(prefix.size(), path.size() - prefix.size() - suffix.size());
  if (digits.isEmpty() || digits.size() > 2 || digits.front() == '0') return 0;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  const int number = digits.toInt();
  return number <= LastPicture ? number : 0;
}

// A Host header of a name or an address and a port, nothing that could end the policy's
// directive; anything else leaves the WebSocket to 'self' alone.
bool PlainHost(QByteArrayView host) {
  if (host.isEmpty() || host.size() > 255) return false;
  return std::all_of(host.begin(), host.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == ':' || c == '[' || c == ']';
  });
}

QByteArray ContentSecurityPolicy(QByteArrayView host) {
  QByteArray connect = "connect-src 'self'";
  if (PlainHost(host)) connect += " ws://" + host.toByteArray();
  return "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; " + connect +
         "; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
}

TPageAnswer WithHeaders(int status, QByteArrayView host) {
  TPageAnswer answer;
  answer.Status = status;
  answer.Headers = {{"Content-Security-Policy", ContentSecurityPolicy(host)},
                    {"X-Content-Type-Options", "nosniff"},
                    {"Referrer-Policy", "no-referrer"},
                    {"X-Frame-Options", "DENY"},
                    {"Cross-Origin-Resource-Policy", "same-origin"},
                    {"Cache-Control", "no-store"}};
  return answer;
}

}  // namespace

std::vector<QByteArray> PagePaths() {
  std::vector<QByteArray> paths;
  for (const TServedFile& file : ServedFiles) paths.emplace_back(file.Path);
  for (int id = 1; id <= LastPicture; ++id) paths.push_back("/art/" + QByteArray::number(id) + ".svg");
  return paths;
}

TPageAnswer AnswerPageRequest(QByteArrayView method, QByteArrayView encodedPath, QByteArrayView host) {
  QByteArray resource;
  QByteArray type;
  if (const int picture = PictureNumber(encodedPath)) {
    resource = ":/web/art/" + QByteArray::number(picture) + ".svg";
    type = Svg;
  } else {
    const auto file = std::find_if(ServedFiles.begin(), ServedFiles.end(), [encodedPath](const TServedFile& f) {
      return encodedPath == QByteArrayView(f.Path);
    });
    if (file == ServedFiles.end()) return WithHeaders(404, host);
    resource = file->Resource;
    type = file->Type;
  }
  if (method != QByteArrayView("GET")) {
    TPageAnswer refused = WithHeaders(405, host);
    refused.Headers.emplace_back("Allow", "GET");
    return refused;
  }
  QFile file(QString::fromLatin1(resource));
  if (!file.open(QIODevice::ReadOnly)) return WithHeaders(500, host);
  TPageAnswer answer = WithHeaders(200, host);
  answer.ContentType = type;
  answer.Body = file.readAll();
  // The pictures never change within a version; the page carries the join code in its
  // address and the scripts must match the host, so those are fetched every time.
  if (type == Svg) answer.Headers.back().second = "max-age=86400";
  return answer;
}
