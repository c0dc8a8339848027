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
                                                   : fromText(QTime(t.hour, t.minute, t.second).toString(), c.kind));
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
// A text in as many parts as it takes: each part fills the buffer but for its end mark; once the driver tells
// how much is left, the buffer grows to take it in one more part, and while it cannot tell, it doubles.
bool OdbcRowReader::readText(int column, QString* text, bool* null, QString* why)
{
    *null = false;
    text->clear();
    if (m_wide.size() < kFirstPart)
        m_wide.resize(kFirstPart);
    for (bool first = true;; first = false) {
        const SQLLEN room = SQLLEN(m_wide.size() * sizeof(char16_t));
        const SQLLEN held = room - SQLLEN(sizeof(char16_t));   // a part's text: the rest is its end mark
        const size_t units = size_t(held) / sizeof(char16_t);
        m_wide[units] = 0xFFFF;   // where a full part's end mark goes: a driver that wrote less leaves this
        SQLLEN length = 0;
        const SQLRETURN r = SQLGetData(m_stmt, SQLUSMALLINT(column + 1), SQL_C_WCHAR, m_wide.data(), room, &length);
        if (r == SQL_NO_DATA && !first)
            return true;
        if (!SQL_SUCCEEDED(r) || r == SQL_NO_DATA)
            return failed(column, "un texto", why);
        if (length == SQL_NULL_DATA) {
            *null = true;
            return true;
        }
        if (length != SQL_NO_TOTAL && length >= 0 && length <= held) {
            const QStringView last(m_wide.data(), length / qsizetype(sizeof(char16_t)));
            // A text of one part takes just its room.
            if (first)
                *text = last.toString();
            else
                text->append(last);
            if (text->isNull())
                *text = QStringLiteral("");
            return true;
        }
        // A part: the driver must have said it is one, and filled the buffer to its end mark. A driver that
        // wrote less (keeping half a character back) cannot be read whole here: the read fails rather than
        // keeping a shortened text.
        if (r != SQL_SUCCESS_WITH_INFO || (length != SQL_NO_TOTAL && length < 0) || m_wide[units] != 0)
            return failed(column, "un texto", why);
        text->append(QStringView(m_wide.data(), qsizetype(units)));
        const size_t rest = length == SQL_NO_TOTAL ? m_wide.size() * 2
                                                   : size_t(length - held) / sizeof(char16_t) + 1;
        if (rest > m_wide.size())
            m_wide.resize(rest);
    }
}

// The bytes of a binary value, in parts as a text is read (without an end mark).
bool OdbcRowReader::readBytes(int column, QByteArray* bytes, bool* null, QString* why)
{
    *null = false;
    bytes->clear();
    QByteArray part(SQLLEN(kFirstPart), '\0');
    for (bool first = true;; first = false) {
        SQLLEN length = 0;
        const SQLRETURN r = SQLGetData(m_stmt, SQLUSMALLINT(column + 1), SQL_C_BINARY, part.data(),
                                       SQLLEN(part.size()), &length);
        if (r == SQL_NO_DATA && !first)
            return true;
        if (!SQL_SUCCEEDED(r) || r == SQL_NO_DATA)
            return failed(column, "un valor binario", why);
        if (length == SQL_NULL_DATA) {
            *null = true;
            return true;
        }
        if (length != SQL_NO_TOTAL && length >= 0 && length <= part.size()) {
            bytes->append(part.constData(), length);
            return true;
        }
        if (r != SQL_SUCCESS_WITH_INFO)
            return failed(column, "un valor binario", why);
        bytes->append(part);
    }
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
