#pragma once
// Values handed to the server through the statement's own ODBC handle, every text as a national (UTF-16) value.
// Qt's ODBC driver binds a text as single-byte characters when the driver is FreeTDS, which the server then
// receives as varchar: SQL Server's statement runner refuses that, and FreeTDS converts such a text into the
// server's code page on its way, so a character the code page lacks (Ł, Ω under a Latin-1 collation) fails the
// statement. Bound here as UTF-16, a text passes the driver untouched and the server stores what its column holds.

#include <QString>
#include <QVariant>
#include <QVector>

class QSqlQuery;

namespace ado {

// Whether this build reaches the ODBC handles (it was built with the ODBC headers).
bool CanBindNationalText();

// Runs the prepared `query` with `values` bound to its markers in order: texts as national texts, integers,
// doubles and dates as themselves, a null value as a null text; the query's exec() result. False, with nothing
// sent, when the statement's handle cannot be reached or a value not bound.
bool ExecWithNationalTexts(QSqlQuery& query, const QVector<QVariant>& values);

// The same with one national text.
bool ExecWithNationalText(QSqlQuery& query, const QString& text);

} // namespace ado
