// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/page_routes.h"

#include <QHttpServer>

// No page is served yet: the browser seat adds its routes here.
void AddPageRoutes(QHttpServer& /*server*/) {}
