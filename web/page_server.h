// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QHttpServer;

// Answers every HTTP request that none of the server's routes takes (the host's one is
// the WebSocket at /play) with the browser seat's page (AnswerPageRequest): its files, or
// a refusal with the same headers.
void ServePageFiles(QHttpServer& server);
