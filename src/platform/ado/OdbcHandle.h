#pragma once
// The ODBC statement handle under a query of Qt's ODBC driver, for what Qt does not do itself (read a failure's
// SQLSTATE, bind a national text, reset a statement after a failure).

class QSqlQuery;

namespace ado {

// The statement's handle (an SQLHSTMT); null when the query has none or is not an ODBC one.
void* StatementHandle(const QSqlQuery& query);

// Closes the statement's results and lets its bound values go (what a failed run may have left on it), so
// that it and the connection are ready for the next statement. Nothing for a query without a handle.
void ResetStatement(const QSqlQuery& query);

} // namespace ado
