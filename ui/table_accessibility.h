#pragma once

#include <QString>

class TTableView;

// What a screen reader hears of the painted table: the cards of every hand in the deal,
// by name where the human may see them.
QString TableDescription(const TTableView& table);

// Gives the table area an accessible name and that description; once per program.
void InstallTableAccessibility();

// Tells screen readers when the description has changed since the last call.
void AnnounceTable(TTableView& table, QString& lastDescription);
