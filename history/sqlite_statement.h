// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The few pieces of SQLite's C API the history uses, owned: a connection closes and a
// statement is finalised with its owner. Values are always bound, never spliced into SQL.
struct TSqliteClose {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using TSqliteConnection = std::unique_ptr<sqlite3, TSqliteClose>;

class TStatement {
 public:
  TStatement() = default;
  // Prepares sql on db; Ready() tells whether that worked (sqlite3_errcode(db) says why).
  TStatement(sqlite3* db, std::string_view sql);

  bool Ready() const { return statement_ != nullptr; }

  // Parameters count from 1, as in SQL's ?1.
  void Bind(int index, int64_t value) { sqlite3_bind_int64(statement_.get(), index, value); }
  void Bind(int index, std::string_view text) {
    sqlite3_bind_text(statement_.get(), index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void BindNull(int index) { sqlite3_bind_null(statement_.get(), index); }

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() { return sqlite3_step(statement_.get()); }
  // Runs a statement that returns no rows, then resets it; SQLITE_DONE when it worked.
  int Run();
  // Makes it ready for new parameters.
  void Reset() {
    sqlite3_reset(statement_.get());
    sqlite3_clear_bindings(statement_.get());
  }

  int64_t Integer(int column) const { return sqlite3_column_int64(statement_.get(), column); }
  bool IsNull(int column) const { return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL; }
  std::string Text(int column) const;
  // At most maxBytes of the text, cut where a UTF-8 character starts.
  std::string Text(int column, std::size_t maxBytes) const;

 private:
  struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
  };
  std::unique_ptr<sqlite3_stmt, Finalize> statement_;
};

// Runs SQL without parameters (one or more statements); SQLITE_OK when it worked.
int Execute(sqlite3* db, const char* sql);
// The single integer a statement such as "PRAGMA user_version" returns.
std::optional<int64_t> QueryInteger(sqlite3* db, const char* sql);
