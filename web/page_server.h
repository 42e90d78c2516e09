// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QHttpServer;

// Answers every HTTP request of the server but the WebSocket upgrade at /play with the
// browser seat's page (AnswerPageRequest): its files, or a refusal with the same headers.
// The upgrade goes on to the server's newWebSocketConnection.
void ServePageFiles(QHttpServer& server);
