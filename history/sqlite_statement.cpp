// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/sqlite_statement.h"

TStatement::TStatement(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                         nullptr) == SQLITE_OK) {
    statement_.reset(statement);
  }
}

// A row counts as success, and the step's code is kept because the reset only makes the statement
// ready again. Bindings survive that reset, so a parameter not bound anew keeps its last value.
int TStatement::Run() {
  const int result = Step();
  sqlite3_reset(statement_.get());
  return result == SQLITE_ROW ? SQLITE_DONE : result;
}

std::string TStatement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
  if (text == nullptr) return {};
  // The length comes from SQLite, so a zero byte inside the text does not cut it short.
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column))};
}

std::string TStatement::Text(int column, std::size_t maxBytes) const {
  std::string text = Text(column);
  if (text.size() <= maxBytes) return text;
  // With maxBytes 4, "abc" and a two-byte character are cut to 3, since text[4] is a continuation
  // byte.
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  return text;
}

int Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::optional<int64_t> QueryInteger(sqlite3* db, const char* sql) {
  TStatement statement(db, sql);
  if (!statement.Ready() || statement.Step() != SQLITE_ROW) return std::nullopt;
  return statement.Integer(0);
}
