// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_server.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QUrl>

#include "web/page_files.h"

namespace {
// HEAD and "OTHER" fare alike in AnswerPageRequest: 405 on a served path, 404 elsewhere.
QByteArrayView MethodName(QHttpServerRequest::Method method) {
  switch (method) {
    case QHttpServerRequest::Method::Get:
      return "GET";
    case QHttpServerRequest::Method::Head:
      return "HEAD";
    default:
      return "OTHER";
  }
}

void Answer(const QHttpServerRequest& request, QHttpServerResponder&& responder) {
  // Kept encoded because paths are compared exactly: "/art%2F1.svg" keeps its %2F and gets 404
  // instead of matching picture 1.
  const QByteArray path = request.url().path(QUrl::FullyEncoded).toUtf8();
  const TPageAnswer answer = AnswerPageRequest(MethodName(request.method()), path, request.value("Host"));
  const auto status = static_cast<QHttpServerResponder::StatusCode>(answer.Status);
  // Refusals (404, 405, 500) leave the type empty and go out as a bare status.
  QHttpServerResponse response = answer.ContentType.isEmpty()
                                     ? QHttpServerResponse(status)
                                     : QHttpServerResponse(answer.ContentType, answer.Body, status);
  for (const auto& [name, value] : answer.Headers) response.setHeader(name, value);
  // Writing uses up the responder, so the headers must be set before this.
  response.write(std::move(responder));
}
}  // namespace

// A server has one missing handler, so this replaces any set earlier.
void ServePageFiles(QHttpServer& server) { server.setMissingHandler(Answer); }
