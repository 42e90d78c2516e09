// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <utility>
#include <vector>

// The host's answer to an HTTP request for the browser seat's page: the page's own files,
// compiled into the program as resources under ":/web", each at one exact path; nothing
// else is served, so no path can lead outside them and nothing can be listed.
struct TPageAnswer {
  int Status = 404;
  QByteArray ContentType;  // empty for an answer without a body
  QByteArray Body;
  // Every answer's security headers and its caching.
  std::vector<std::pair<QByteArray, QByteArray>> Headers;
};

// method: the request's method (only GET is answered with a file); encodedPath: its path
// as sent, without the query; host: its Host header, which names the WebSocket origin the
// page may connect to.
TPageAnswer AnswerPageRequest(QByteArrayView method, QByteArrayView encodedPath, QByteArrayView host);

// The paths the page is served at, the page itself ("/") first.
std::vector<QByteArray> PagePaths();
