#pragma once
// The connection of the embedded engine on an opened company file (SqliteOpening.h opens it).

#include "Backend.h"

struct sqlite3;

namespace ado {

// Works through `handle`, the engine's own handle of the QSQLITE connection `db` (named `name`) on `file`;
// read-only when `readOnlyReason` says why the file cannot be written.
std::unique_ptr<Backend> SqliteBackendOn(const QString& name, const QSqlDatabase& db, sqlite3* handle,
                                         const QString& file, const QString& readOnlyReason);

} // namespace ado
