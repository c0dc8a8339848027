#include "NationalText.h"

#include "OdbcHandle.h"

#include <QDateTime>
#include <QSqlQuery>

#include <algorithm>
#include <vector>

#ifdef CONC_HAVE_ODBC
#include <sql.h>
#include <sqlext.h>
#endif

namespace ado {

bool CanBindNationalText()
{
#ifdef CONC_HAVE_ODBC
    return sizeof(SQLWCHAR) == sizeof(char16_t);
#else
    return false;
#endif
}

#ifdef CONC_HAVE_ODBC
namespace {

// One value as the driver reads it when the statement runs: it and its length live until exec() returns.
struct BoundValue {
    QString text;
    qint64 integer = 0;
    double real = 0;
    SQL_TIMESTAMP_STRUCT stamp{};
    SQLLEN length = 0;
};

// Binds `v` to marker `n` (from 1); false when the driver refuses it.
bool bind(SQLHANDLE stmt, SQLUSMALLINT n, const QVariant& v, BoundValue& b)
{
    const auto bound = [&](SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN size, SQLSMALLINT digits, void* data,
                           SQLLEN bytes) {
        return SQL_SUCCEEDED(SQLBindParameter(stmt, n, SQL_PARAM_INPUT, cType, sqlType, size, digits, data, bytes,
                                              &b.length));
    };
    if (v.isNull()) {
        b.length = SQL_NULL_DATA;
        return bound(SQL_C_WCHAR, SQL_WVARCHAR, 1, 0, nullptr, 0);
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        b.integer = v.toLongLong();
        return bound(SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &b.integer, 0);
    case QMetaType::Double:
    case QMetaType::Float:
        b.real = v.toDouble();
        return bound(SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &b.real, 0);
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        const QDateTime d = v.toDateTime();
        b.stamp.year = SQLSMALLINT(d.date().year());
        b.stamp.month = SQLUSMALLINT(d.date().month());
        b.stamp.day = SQLUSMALLINT(d.date().day());
        b.stamp.hour = SQLUSMALLINT(d.time().hour());
        b.stamp.minute = SQLUSMALLINT(d.time().minute());
        b.stamp.second = SQLUSMALLINT(d.time().second());
        b.stamp.fraction = SQLUINTEGER(d.time().msec()) * 1000000u;
        return bound(SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, 3, &b.stamp, 0);
    }
    default:
        break;
    }
    b.text = v.toString();
    b.length = SQLLEN(b.text.size()) * SQLLEN(sizeof(SQLWCHAR));
    // The server's national varchar holds 4,000 characters; a longer text goes as its long form.
    const SQLSMALLINT type = b.text.size() > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
    return bound(SQL_C_WCHAR, type, SQLULEN(std::max<qsizetype>(b.text.size(), 1)), 0,
                 const_cast<ushort*>(b.text.utf16()), b.length);
}

} // namespace
#endif

bool ExecWithNationalTexts(QSqlQuery& query, const QVector<QVariant>& values)
{
#ifdef CONC_HAVE_ODBC
    if (!CanBindNationalText())
        return false;
    SQLHANDLE stmt = StatementHandle(query);
    if (!stmt)
        return false;
    // Nothing of Qt's own binding is used: its exec() binds only the values bound through it, none here.
    std::vector<BoundValue> bound(size_t(values.size()));
    for (qsizetype i = 0; i < values.size(); ++i)
        if (!bind(stmt, SQLUSMALLINT(i + 1), values[i], bound[size_t(i)])) {
            SQLFreeStmt(stmt, SQL_RESET_PARAMS);
            return false;
        }
    const bool ran = query.exec();
    // After a failure the binding stays until the statement is reset, so that the failure's diagnostics are
    // still there to be read.
    if (ran)
        SQLFreeStmt(stmt, SQL_RESET_PARAMS);
    return ran;
#else
    Q_UNUSED(query);
    Q_UNUSED(values);
    return false;
#endif
}

bool ExecWithNationalText(QSqlQuery& query, const QString& text)
{
    return ExecWithNationalTexts(query, {QVariant(text)});
}

} // namespace ado
