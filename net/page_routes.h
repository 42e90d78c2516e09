// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QHttpServer;

// The browser seat's page, served on the table's own port beside `/play`: its own files
// at their exact paths, anything else refused (web/page_files.h).
void AddPageRoutes(QHttpServer& server);
