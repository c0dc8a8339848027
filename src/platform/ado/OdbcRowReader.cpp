// Reading the values of a row on the statement's own ODBC handle (OdbcRowReader.h).

#include "OdbcRowReader.h"

#include "DateText.h"
#include "OdbcHandle.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#ifdef CONC_HAVE_ODBC
#include <sql.h>
#include <sqlext.h>
#endif

namespace ado {

namespace {

// A text read as the column's kind says: an exact amount, a date, or the text itself when it is neither.
Variant fromText(const QString& text, ColumnKind kind)
{
    if (kind == ColumnKind::Currency) {
        if (auto c = Currency::parse(text))
            return *c;
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (ok)
            return d;
    } else if (kind == ColumnKind::Date) {
        if (auto d = ParseDateText(text))
            return *d;
    }
    return text;
}

// A value as Qt's driver gives it, read as the column's kind says (the road without the program's own calls).
Variant fromQt(const QVariant& v, ColumnKind kind)
{
    if (v.isNull())
        return Variant::Null();
    switch (kind) {
    case ColumnKind::Boolean:
        return v.toBool();
    case ColumnKind::Long: {
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        if (ok)
            return n;
        break;
    }
    case ColumnKind::Double: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok)
            return d;
        break;
    }
    case ColumnKind::Date:
        if (v.metaType().id() == QMetaType::QDate)
            return NaiveDateTime(v.toDate());
        if (v.metaType().id() == QMetaType::QDateTime) {
            const QDateTime d = v.toDateTime();
            return NaiveDateTime(d.date(), d.time());
        }
        break;
    case ColumnKind::Currency:
    case ColumnKind::Auto:
    case ColumnKind::String:
        break;
    }
    return fromText(v.toString(), kind);
}

#ifdef CONC_HAVE_ODBC
// The first part of a text is read into this many UTF-16 units: the program's texts fit in one call.
constexpr size_t kFirstPart = 4096;

bool isText(int sqlType)
{
    switch (sqlType) {
    case SQL_CHAR: case SQL_VARCHAR: case SQL_LONGVARCHAR: case SQL_WCHAR: case SQL_WVARCHAR: case SQL_WLONGVARCHAR:
        return true;
    default:
        return false;
    }
}
#endif

} // namespace

OdbcRowReader::OdbcRowReader(const QSqlQuery& query)
{
#ifdef CONC_HAVE_ODBC
    m_stmt = StatementHandle(query);
#endif
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField f = record.field(i);
        const ColumnType t = ColumnTypeFromOdbc(f.typeID(), f.length());
        m_types.append(t);
        m_columns.append({f.name(), f.typeID(), t.kind});
    }
}

bool OdbcRowReader::read(QSqlQuery& query, QVector<Variant>& row, QString* why)
{
    row.clear();
    row.reserve(m_columns.size());
    if (!m_stmt) {
        for (int i = 0; i < m_columns.size(); ++i)
            row.append(fromQt(query.value(i), m_columns[i].kind));
        return true;
    }
#ifdef CONC_HAVE_ODBC
    for (int i = 0; i < m_columns.size(); ++i) {
        const Column& c = m_columns[i];
        const SQLUSMALLINT n = SQLUSMALLINT(i + 1);
        SQLLEN length = 0;
        // Numbers, dates and times in the C types that hold them exactly; the rest as text, read whole.
        switch (c.kind) {
        case ColumnKind::Boolean:
        case ColumnKind::Long: {
            SQLBIGINT v = 0;
            if (!SQL_SUCCEEDED(SQLGetData(m_stmt, n, SQL_C_SBIGINT, &v, 0, &length)))
                return failed(i, "un número entero", why);
            row.append(length == SQL_NULL_DATA ? Variant::Null()
                       : c.kind == ColumnKind::Boolean ? Variant(v != 0)
                                                       : Variant(qint64(v)));
            continue;
        }
        case ColumnKind::Double: {
            SQLDOUBLE v = 0;
            if (!SQL_SUCCEEDED(SQLGetData(m_stmt, n, SQL_C_DOUBLE, &v, 0, &length)))
                return failed(i, "un número", why);
            row.append(length == SQL_NULL_DATA ? Variant::Null() : Variant(double(v)));
            continue;
        }
        case ColumnKind::Date:
            if (c.sqlType == SQL_TYPE_TIME || c.sqlType == SQL_TIME) {
                SQL_TIME_STRUCT t{};
                if (!SQL_SUCCEEDED(SQLGetData(m_stmt, n, SQL_C_TYPE_TIME, &t, 0, &length)))
                    return failed(i, "una hora", why);
                row.append(length == SQL_NULL_DATA ? Variant::Null()
                                                   : fromQt(QTime(t.hour, t.minute, t.second), c.kind));
            } else {
                SQL_TIMESTAMP_STRUCT t{};
                if (!SQL_SUCCEEDED(SQLGetData(m_stmt, n, SQL_C_TYPE_TIMESTAMP, &t, 0, &length)))
                    return failed(i, "una fecha", why);
                row.append(length == SQL_NULL_DATA
                               ? Variant::Null()
                               : Variant(NaiveDateTime(QDate(t.year, t.month, t.day),
                                                       QTime(t.hour, t.minute, t.second, int(t.fraction / 1000000)))));
            }
            continue;
        case ColumnKind::Auto:
        case ColumnKind::Currency:
        case ColumnKind::String:
            break;
        }
        bool null = false;
        if (c.sqlType == SQL_BINARY || c.sqlType == SQL_VARBINARY || c.sqlType == SQL_LONGVARBINARY) {
            // As Qt's driver gave them: the bytes, taken for UTF-8.
            QByteArray bytes;
            if (!readBytes(i, &bytes, &null, why))
                return false;
            row.append(null ? Variant::Null() : Variant(QString::fromUtf8(bytes)));
            continue;
        }
        QString text;
        if (!readText(i, &text, &null, why))
            return false;
        row.append(null ? Variant::Null() : isText(c.sqlType) ? Variant(text) : fromText(text, c.kind));
    }
    return true;
#else
    Q_UNUSED(why);
    return true;
#endif
}

#ifdef CONC_HAVE_ODBC
namespace {

// The parts of a value read as `cType` into `buffer` (elements of T, `endMark` of them closing each part: one
// for a text, none for bytes), each given to `take` with whether it is the first; false when the driver could
// not hand it whole. Each part fills the buffer but for its end mark; once the driver tells how much is left, the
// buffer grows to take it in one more part, and while it cannot tell, it doubles.
template <typename T, typename Take>
bool readParts(SQLHSTMT stmt, int column, SQLSMALLINT cType, std::vector<T>& buffer, size_t endMark, bool* null,
               Take take)
{
    *null = false;
    if (buffer.size() < kFirstPart)
        buffer.resize(kFirstPart);
    for (bool first = true;; first = false) {
        const SQLLEN room = SQLLEN(buffer.size() * sizeof(T));
        const size_t units = buffer.size() - endMark;   // what a part holds
        const SQLLEN held = SQLLEN(units * sizeof(T));
        // Where a full part's end mark goes: a driver that wrote less (keeping half a character back) leaves this.
        if (endMark > 0)
            buffer[units] = T(~T(0));
        SQLLEN length = 0;
        const SQLRETURN r = SQLGetData(stmt, SQLUSMALLINT(column + 1), cType, buffer.data(), room, &length);
        if (r == SQL_NO_DATA && !first)
            return true;
        if (!SQL_SUCCEEDED(r) || r == SQL_NO_DATA)
            return false;
        if (length == SQL_NULL_DATA) {
            *null = true;
            return true;
        }
        if (length != SQL_NO_TOTAL && length >= 0 && length <= held) {
            take(buffer.data(), size_t(length) / sizeof(T), first);
            return true;
        }
        // A part: the driver must have said it is one, and filled the buffer to its end mark; one that wrote less
        // cannot be read whole here, and the read fails rather than keep a shortened value.
        if (r != SQL_SUCCESS_WITH_INFO || (length != SQL_NO_TOTAL && length < 0)
            || (endMark > 0 && buffer[units] != T(0)))
            return false;
        take(buffer.data(), units, first);
        const size_t rest = length == SQL_NO_TOTAL ? buffer.size() * 2 : size_t(length - held) / sizeof(T) + endMark;
        if (rest > buffer.size())
            buffer.resize(rest);
    }
}

} // namespace

bool OdbcRowReader::readText(int column, QString* text, bool* null, QString* why)
{
    text->clear();
    const bool whole = readParts(m_stmt, column, SQL_C_WCHAR, m_wide, 1, null,
                                 [text](const char16_t* part, size_t units, bool first) {
                                     const QStringView view(part, qsizetype(units));
                                     // A text of one part takes just its room.
                                     if (first)
                                         *text = view.toString();
                                     else
                                         text->append(view);
                                 });
    if (text->isNull())
        *text = QStringLiteral("");
    return whole || failed(column, "un texto", why);
}

bool OdbcRowReader::readBytes(int column, QByteArray* bytes, bool* null, QString* why)
{
    bytes->clear();
    std::vector<char> buffer;
    return readParts(m_stmt, column, SQL_C_BINARY, buffer, 0, null,
                     [bytes](const char* part, size_t count, bool) { bytes->append(part, qsizetype(count)); })
           || failed(column, "un valor binario", why);
}
#endif

bool OdbcRowReader::failed(int column, const char* what, QString* why) const
{
    *why = QStringLiteral("No se pudo leer entero el valor de la columna %1 (%2) que envió el servidor; la lectura "
                          "se detuvo y no se tomó nada de ella.")
               .arg(m_columns.value(column).name, QString::fromUtf8(what));
    return false;
}

} // namespace ado
