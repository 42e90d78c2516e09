// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QHttpServer;

// The browser seat's page, served on the table's own port beside `/play`. Every request
// that no route here takes is answered 404 Not Found by the server itself.
void AddPageRoutes(QHttpServer& server);
