// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/page_routes.h"

#include "web/page_server.h"

void AddPageRoutes(QHttpServer& server) { ServePageFiles(server); }
