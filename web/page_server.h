// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QHttpServer;

// Answers every HTTP request of the server that none of its routes takes with the
// browser seat's page (AnswerPageRequest): its files, or a refusal with the same headers.
// The WebSocket upgrade to /play is the server's own and never reaches it.
void ServePageFiles(QHttpServer& server);
