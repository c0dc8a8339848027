/*
 * Turns SQLite and ODBC driver failures into a few failure kinds, and numbering() gives each kind
 * the provider number and SQLSTATE the program tests. SqliteError classifies by the engine's
 * message, falling back to its constraint result code. OdbcError first checks for SQL Server's
 * deadlock victim, then tries the driver's SQLSTATE, then the backend's native number, and finally
 * the SQLite phrases.
 */
#include "ErrorMapping.h"

#include "platform/sqlite/EngineFailure.h"

#include <sqlite3.h>

namespace ado {

namespace {

enum class Failure { Integrity, Missing, Syntax, UnknownColumn, Truncation, Deadlock, Other };

struct Numbering {
    qint64 number;
    const char* sqlState;
};

// UnknownColumn shares kErrSyntax with Syntax but keeps its own state 42S22; Truncation and
// Deadlock are both kErrOther, told apart only by SQLSTATE.
Numbering numbering(Failure f)
{
    switch (f) {
    case Failure::Integrity: return {kErrIntegrity, "23000"};
    case Failure::Missing: return {kErrMissingObject, "42S02"};
    case Failure::Syntax: return {kErrSyntax, "42000"};
    case Failure::UnknownColumn: return {kErrSyntax, "42S22"};
    case Failure::Truncation: return {kErrOther, "22001"};
    case Failure::Deadlock: return {kErrOther, "40001"};
    case Failure::Other: return {kErrOther, "HY000"};
    }
    // Reached only for a value outside the enum's named cases.
    return {kErrOther, "HY000"};
}

bool has(const QString& message, const char* phrase)
{
    return message.contains(QLatin1String(phrase), Qt::CaseInsensitive);
}

// The phrases SQLite writes, through its own API or an ODBC driver over it.
Failure fromSqliteMessage(const QString& m)
{
    // Tested before the general constraint phrases, because a failed length CHECK's message also
    // contains "constraint failed".
    if (has(m, "CHECK constraint failed") && has(m, "length("))
        return Failure::Truncation;
    if (has(m, "constraint failed") || has(m, "constraint violation") || has(m, "may not be NULL")
        || has(m, "is not unique"))
        return Failure::Integrity;
    if (has(m, "no such table") || has(m, "no such view"))
        return Failure::Missing;
    if (has(m, "no such column") || has(m, "has no column named"))
        return Failure::UnknownColumn;
    if (has(m, "syntax error") || has(m, "incomplete input") || has(m, "unrecognized token")
        || has(m, "values were supplied") || has(m, "no such function") || has(m, "wrong number of arguments")
        || has(m, "ambiguous column name") || has(m, "misuse of aggregate"))
        return Failure::Syntax;
    return Failure::Other;
}

Failure fromSqlState(const QString& s)
{
    // Any state of class 23 counts as integrity, whatever its subclass.
    if (s.startsWith(QLatin1String("23")))
        return Failure::Integrity;
    if (s == QLatin1String("42S02") || s == QLatin1String("S0002"))
        return Failure::Missing;
    if (s == QLatin1String("42S22") || s == QLatin1String("S0022"))
        return Failure::UnknownColumn;
    if (s == QLatin1String("42000") || s == QLatin1String("37000"))
        return Failure::Syntax;
    if (s == QLatin1String("22001"))
        return Failure::Truncation;
    return Failure::Other;
}

Failure fromSqlServerNative(qint64 n)
{
    // SQL Server native numbers, used only when the SQLSTATE was not specific.
    switch (n) {
    case 2627: case 2601: case 547: case 515: return Failure::Integrity;
    case 208: return Failure::Missing;
    case 207: return Failure::UnknownColumn;
    case 102: case 156: case 170: case 105: case 109: case 110: case 8114: return Failure::Syntax;
    case 8152: return Failure::Truncation;
    default: return Failure::Other;
    }
}

Failure fromOracleNative(qint64 n)
{
    switch (n) {
    case 1: case 1400: case 1407: case 2290: case 2291: case 2292: return Failure::Integrity;
    case 942: return Failure::Missing;
    case 904: return Failure::UnknownColumn;
    case 900: case 906: case 907: case 911: case 913: case 917: case 923: case 933: case 936: case 947:
        return Failure::Syntax;
    case 12899: return Failure::Truncation;
    default: return Failure::Other;
    }
}

} // namespace

Error SqliteError(int extendedCode, const QString& message, int systemErrno)
{
    Failure f = fromSqliteMessage(message);
    // The low byte of an extended code is its primary result code, so every constraint variant
    // qualifies here even when its message matched no phrase.
    if (f == Failure::Other && (extendedCode & 0xff) == SQLITE_CONSTRAINT)
        f = Failure::Integrity;
    const Numbering n = numbering(f);
    // A length CHECK is reported with SQL Server's truncation number; every other failure keeps
    // SQLite's extended code as the native error.
    const qint64 native = f == Failure::Truncation ? 8152 : extendedCode;
    // When the engine failure has no sentence of the suite's own, the engine's message is used
    // alone; otherwise the sentence comes first, then CRLF, then the message.
    const QString said = sqlcompat::FailureSentence(sqlcompat::FailureOf(extendedCode, systemErrno));
    return Error(n.number, said.isEmpty() ? message : said + QStringLiteral("\r\n") + message,
                 QStringLiteral("SQLite"), QLatin1String(n.sqlState), native);
}

Error OdbcError(BackendKind kind, const QString& sqlState, qint64 nativeError, const QString& message,
                const QString& source)
{
    // SQL Server ends one of two sessions that wait for each other's locks and rolls its whole transaction back;
    // drivers give it a state of their own (FreeTDS a syntax error's).
    if (kind == BackendKind::SqlServer && nativeError == 1205)
        return Error(kErrOther,
                     QStringLiteral("El servidor detuvo esta operación para resolver un bloqueo mutuo con otra sesión "
                                    "que usaba los mismos datos, y la deshizo entera: no quedó nada grabado de ella. "
                                    "Puede repetirse.\r\n")
                         + message,
                     source, QLatin1String(numbering(Failure::Deadlock).sqlState), nativeError);
    Failure f = fromSqlState(sqlState);
    // The native number is consulted only for SQL Server and Oracle; other kinds go straight to
    // the message phrases.
    if (f == Failure::Other) {
        if (kind == BackendKind::SqlServer)
            f = fromSqlServerNative(nativeError);
        else if (kind == BackendKind::Oracle)
            f = fromOracleNative(nativeError);
    }
    // This last fallback applies to every backend, so a SQL Server or Oracle message can still
    // match a SQLite phrase.
    if (f == Failure::Other)
        f = fromSqliteMessage(message);
    const Numbering n = numbering(f);
    // A driver's own SQLSTATE is passed on unchanged even when it was not specific; the kind's
    // state fills in only an empty one.
    const QString state = sqlState.isEmpty() ? QLatin1String(n.sqlState) : sqlState;
    return Error(n.number, message, source, state, nativeError);
}

} // namespace ado
