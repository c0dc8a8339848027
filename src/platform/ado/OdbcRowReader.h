#pragma once
// The values of the rows of a statement run through Qt's ODBC driver, read with the program's own ODBC calls on
// the statement's handle. Qt's driver reads a text as one-byte characters into a buffer sized from the column's
// declared size: FreeTDS, converting the server's text to UTF-8 (two or three bytes a letter where the column
// counts one), then finds the value longer than the buffer and can say only that more follows, which Qt takes
// for NULL; nvarchar(max) texts are NULL always. Here every text is read as UTF-16 in as many parts as it takes,
// so its length never depends on the column's declaration or the station's locale; a value that still cannot be
// read whole fails the read, saying which, rather than coming back shortened or empty.
// Qt's driver only moves from row to row (QSqlQuery::next): the values of the row it stands on are read here.

#include "ColumnType.h"
#include "Variant.h"

#include <QString>
#include <QVector>
#include <vector>

class QSqlQuery;

namespace ado {

class OdbcRowReader {
public:
    // For the columns of `query`, which has run and has its first result's columns: read with the program's
    // calls when the statement's handle can be reached, else through Qt's values.
    explicit OdbcRowReader(const QSqlQuery& query);

    // The ColumnType of each column, from the driver's description.
    const QVector<ColumnType>& types() const { return m_types; }

    // The values of the row `query` stands on (after a next() that gave true), in column order. False when a
    // value could not be read whole: `why` then says which and what the driver said, in the suite's words.
    bool read(QSqlQuery& query, QVector<Variant>& row, QString* why);

private:
    struct Column {
        QString name;
        int sqlType = 0;
        ColumnKind kind = ColumnKind::String;
    };

    // With the ODBC headers only: without them every value is Qt's.
    bool readText(int column, QString* text, bool* null, QString* why);
    bool readBytes(int column, QByteArray* bytes, bool* null, QString* why);
    bool failed(int column, const char* what, QString* why) const;

    void* m_stmt = nullptr;
    QVector<Column> m_columns;
    QVector<ColumnType> m_types;
    std::vector<char16_t> m_wide;   // kept from value to value, grown when one needs more
};

} // namespace ado
