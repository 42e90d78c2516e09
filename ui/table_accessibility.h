// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QAccessibleInterface;
class QWidget;
class TSeatTable;

// What a screen reader hears of the painted table: its name, and as its description the
// cards of every hand in the deal, by name where the human may see them.
QAccessibleInterface* NewTableAccessible(QWidget* table, const TSeatTable& presenter);

// Tells screen readers when the description has changed since the last call.
void AnnounceTable(QWidget& table, const TSeatTable& presenter, QString& lastDescription);
