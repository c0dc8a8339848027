// The ODBC road for real, through the SQLite3 ODBC driver standing in for SQL Server's: open from the
// program's text, a query into a recordset, each kind of column read as its kind, an action statement with its
// row count, failures with their numbers. Skipped, saying why, when Qt's ODBC plugin or that driver is not installed.

#include "AdoErrorNumber.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QFile>
#include <QTest>

using namespace ado;

// Each test opens its own database file under m_dir, so no test sees another's tables.
// initTestCase sets the driver variable once for the whole class. unknownDriverIsAConnectionError
// changes it and then sets it back. QTest runs the slots in the order they are declared.
class TestAdoOdbc : public QObject {
    Q_OBJECT

private:
    // Created once for the test object and removed with it. Each test uses a file name of its own
    // inside it. The data-driven test is the exception: it reuses one name, so it deletes that
    // file before each row.
    QTemporaryDir m_dir;

    // PROVIDER=SQLOLEDB is what the test expects to make the connection's Kind() SqlServer. The
    // key is written "Database =" with a blank before "=", and the test still expects
    // DefaultDatabase() to return the file unchanged.
    QString textFor(const QString& file) const
    {
        return QStringLiteral("PROVIDER=SQLOLEDB;Server=localhost;Database =%1;UId=sa;Pwd=a;b}c;").arg(file);
    }

    // Empty when the road can run; otherwise why not.
    static QString missingPiece()
    {
        // Checked first: without the QODBC plugin no connection on this road can be made at all,
        // whatever drivers are installed.
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            return QStringLiteral("Qt's ODBC plugin (QODBC, Debian package libqt6sql6-odbc) is not installed");
        QProcess odbcinst;
        // "odbcinst -q -d" prints one bracketed section name per installed ODBC driver.
        odbcinst.start(QStringLiteral("odbcinst"), {QStringLiteral("-q"), QStringLiteral("-d")});
        // waitForFinished gives up after 10000 ms, and it also returns false when the program
        // could not be started.
        if (!odbcinst.waitForFinished(10000))
            return QStringLiteral("odbcinst (unixODBC) could not be run to list the ODBC drivers");
        // The brackets are part of the match, so only a section named exactly SQLite3 counts; a
        // line such as [SQLite3 ODBC] would not.
        if (!QString::fromLocal8Bit(odbcinst.readAllStandardOutput()).contains(QLatin1String("[SQLite3]")))
            return QStringLiteral("the SQLite3 ODBC driver is not installed: odbcinst -q -d lists no [SQLite3] "
                                  "(Debian package libsqliteodbc)");
        // An empty result is the only case in which initTestCase lets the tests run.
        return QString();
    }

private slots:
    void initTestCase()
    {
        const QString why = missingPiece();
        // QSKIP inside initTestCase skips every test of the class, not only this slot.
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
        // Must be set before any Connection::Open. The unknown-driver test shows this variable
        // names the ODBC driver used for SQL Server text: "No Such Driver" there makes Open fail
        // with 08001.
        qputenv("CONCCUENTAS_ODBC_SQLSERVER", "SQLite3");
    }

    void openQueryActionAndErrors()
    {
        const QString file = m_dir.filePath(QStringLiteral("odbc.db"));
        Connection cn;
        // The text names SQLOLEDB, so the connection is expected to take the SQL Server road, here
        // served by the SQLite3 driver.
        cn.Open(textFor(file));
        QCOMPARE(cn.Kind(), BackendKind::SqlServer);
        QCOMPARE(cn.DefaultDatabase(), file);
        cn.setDefaultDatabase(file);   // the database the text named: nothing to switch
        cn.Execute(QStringLiteral("CREATE TABLE movs (k INTEGER PRIMARY KEY, cuenta VARCHAR(15), "
                                  "importe NUMERIC(18,4))"));
        cn.Execute(QStringLiteral("INSERT INTO movs VALUES (1, '1110', 0.1)"));
        cn.Execute(QStringLiteral("INSERT INTO movs VALUES (2, '1110', 0.2)"));
        // Row 3 keeps importe NULL so that MoveLast has a Null field to check.
        cn.Execute(QStringLiteral("INSERT INTO movs VALUES (3, '2220', NULL)"));

        qint64 affected = 0;
        // The count comes back through the pointer. Only k = 1 and k = 2 satisfy k < 3, so 2 rows
        // are expected.
        cn.Execute(QStringLiteral("UPDATE movs SET cuenta = '9999' WHERE k < 3"), &affected);
        QCOMPARE(affected, qint64(2));

        Recordset rs;
        // ORDER BY k fixes the walk: the first record is k = 1, MoveNext reaches k = 2 and
        // MoveLast reaches k = 3.
        rs.Open(QStringLiteral("SELECT k, cuenta, importe FROM movs ORDER BY k"), &cn);
        // RecordCount is expected to hold 3 right after Open, before any move.
        QCOMPARE(rs.RecordCount(), qint64(3));
        // Field names are matched without regard to letter case: "CUENTA" and "Cuenta" both find
        // cuenta. The value 9999 comes from the UPDATE.
        QCOMPARE(rs.Fields(QStringLiteral("CUENTA")).Value().toString(), QStringLiteral("9999"));
        // DefinedSize is expected to give the 15 declared in VARCHAR(15).
        QCOMPARE(rs.Fields(QStringLiteral("Cuenta")).DefinedSize(), 15);
        QCOMPARE(rs.Fields(QStringLiteral("k")).Value().toLong(), qint64(1));
        const Currency first = rs.Fields(QStringLiteral("importe")).Value().toCurrency();
        rs.MoveNext();
        // 0.1 + 0.2 must equal 0.3 exactly as Currency. A sum of binary doubles gives
        // 0.30000000000000004, so the NUMERIC values must arrive as Currency without passing
        // through floating point.
        QCOMPARE(first + rs.Fields(QStringLiteral("importe")).Value().toCurrency(), *Currency::parse("0.3"));
        rs.MoveLast();
        QVERIFY(rs.Fields(QStringLiteral("importe")).Value().isNull());
        // TableNames is expected to list the table created by this test.
        QVERIFY(cn.TableNames().contains(QStringLiteral("movs")));

        // k = 1 already exists, so the primary key rejects the insert. AdoErrorNumber runs the
        // lambda and returns the number of the error it raised; other tests expect 0 from it when
        // nothing fails.
        QCOMPARE(AdoErrorNumber([&] { cn.Execute(QStringLiteral("INSERT INTO movs VALUES (1, 'dup', 0)")); }),
                 kErrIntegrity);
        // The failed statement leaves exactly one entry in errors(). That entry carries a
        // non-empty SQLState, the driver's native number 19, and a Source naming the SQLite3
        // driver.
        QCOMPARE(cn.errors().Count(), 1);
        QVERIFY(!cn.errors().Item(0).SQLState.isEmpty());
        QCOMPARE(cn.errors().Item(0).NativeError, qint64(19));
        QVERIFY(cn.errors().Item(0).Source.contains(QLatin1String("SQLite3")));

        // A missing table and a misspelled keyword each map to their own error number, on
        // Recordset::Open as well as on Execute.
        QCOMPARE(AdoErrorNumber([&] { rs.Open(QStringLiteral("SELECT * FROM no_table"), &cn); }),
                 kErrMissingObject);
        QCOMPARE(AdoErrorNumber([&] { cn.Execute(QStringLiteral("SELEC 1")); }), kErrSyntax);
        cn.Execute(QStringLiteral("DELETE FROM movs WHERE k = 3"));
        // The statement that succeeds after the failures leaves errors() empty, so the collection
        // describes only the latest statement.
        QCOMPARE(cn.errors().Count(), 0);
    }

    // A query is one statement that only reads; a statement with bound values runs again and again.
    void queriesOnlyReadAndBoundStatementsRepeat()
    {
        const QString file = m_dir.filePath(QStringLiteral("odbc-read.db"));
        Connection cn;
        cn.Open(textFor(file));
        cn.Execute(QStringLiteral("CREATE TABLE cab (k INTEGER PRIMARY KEY, nota VARCHAR(40))"));
        // One text with ? placeholders serves all three inserts. The values are bound, so the
        // quote in "it's 1" needs no doubling. ExecuteBound returns the row count, 1 for each
        // insert.
        const QString insert = QStringLiteral("INSERT INTO cab (k, nota) VALUES (?, ?)");
        for (qint64 k = 1; k <= 3; ++k)
            QCOMPARE(cn.ExecuteBound(insert, {k, QStringLiteral("it's %1").arg(k)}), qint64(1));
        // k >= 2 matches rows 2 and 3, and ORDER BY k puts "it's 2" first.
        const RowSet read = cn.QueryBound(QStringLiteral("SELECT nota FROM cab WHERE k >= ? ORDER BY k"), {qint64(2)});
        QCOMPARE(read.rows.size(), 2);
        QCOMPARE(read.rows.at(0).at(0).toString(), QStringLiteral("it's 2"));

        Recordset rs;
        // Each of the four texts either writes or carries a second statement. "1=1; DELETE FROM
        // cab; --" is a bare filter with a statement attached.
        for (const char* sql : {"SELECT k FROM cab; DELETE FROM cab", "DELETE FROM cab", "1=1; DELETE FROM cab; --",
                                "SELECT k INTO copia FROM cab"}) {
            // Only a nonzero number is required here. The Description must quote the refused text
            // so the operator can see what was not run.
            QVERIFY(AdoErrorNumber([&] { rs.Open(QString::fromLatin1(sql), &cn); }) != 0);
            QVERIFY2(cn.errors().Item(0).Description.contains(QString::fromLatin1(sql).trimmed()),
                     qPrintable(cn.errors().Item(0).Description));
        }
        rs.Open(QStringLiteral("SELECT COUNT(*) FROM cab"), &cn);
        // Three rows remain after the four refusals, so no part of any refused text ran, not even
        // the DELETE after the plain SELECT.
        QCOMPARE(rs.Fields(0).Value().toLong(), qint64(3));
    }

    // A server runs a batch without ";" too: any statement hidden in a read is refused and nothing runs.
    void hiddenStatementsInAReadAreRefused_data()
    {
        QTest::addColumn<QString>("sql");
        // read is true when the text must open as a query, and false when it must be refused.
        QTest::addColumn<bool>("read");
        QTest::newRow("truncate") << "SELECT k FROM cab WHERE 1=1 TRUNCATE TABLE cab" << false;
        QTest::newRow("exec()") << "SELECT k FROM cab EXEC('DELETE FROM cab')" << false;
        QTest::newRow("sp_executesql") << "SELECT k FROM cab EXECUTE sp_executesql N'DELETE FROM cab'" << false;
        QTest::newRow("with delete") << "WITH x AS (SELECT k FROM cab) DELETE FROM cab" << false;
        QTest::newRow("update in a subquery") << "SELECT k FROM cab WHERE k IN (SELECT 1 UPDATE cab SET nota='x')" << false;
        QTest::newRow("drop") << "SELECT 1 DROP TABLE cab" << false;
        QTest::newRow("into in a subquery") << "SELECT * FROM (SELECT k INTO copia FROM cab) t" << false;
        QTest::newRow("bulk insert") << "SELECT 1 BULK INSERT cab FROM '/tmp/x'" << false;
        QTest::newRow("backup") << "SELECT 1 BACKUP DATABASE d TO DISK='/tmp/d'" << false;
        QTest::newRow("openrowset") << "SELECT * FROM OPENROWSET('SQLNCLI', 'x', 'SELECT 1')" << false;
        QTest::newRow("shutdown") << "SELECT 1 SHUTDOWN" << false;
        // The first four true rows carry write words only inside names, literals or comments.
        // "with read" is a CTE that ends in a read.
        QTest::newRow("keyword-like names") << "SELECT UPDATE_DATE, [DELETE], \"SET\" FROM cab" << true;
        QTest::newRow("keywords in texts") << "SELECT 'DELETE FROM cab; DROP' AS t FROM cab WHERE nota <> 'EXEC x'" << true;
        QTest::newRow("keywords in comments") << "SELECT k /* DROP TABLE cab */ FROM cab -- TRUNCATE" << true;
        QTest::newRow("with read") << "WITH x AS (SELECT k FROM cab) SELECT k FROM x" << true;
        QTest::newRow("nested comment") << "SELECT k FROM cab /* /* */ ' */ DELETE FROM cab --'" << false;
        // A lone CR ends the line comment, which puts DELETE on a line of its own.
        QTest::newRow("comment ended by CR") << "SELECT k FROM cab --x\rDELETE FROM cab" << false;
        QTest::newRow("disable trigger") << "SELECT k FROM cab DISABLE TRIGGER ALL ON cab" << false;
        QTest::newRow("call escape") << "SELECT k FROM cab {call sp_x}" << false;
        // The test expects 0xTRUNCATE to be split into a literal and the word TRUNCATE, and
        // 1eDELETE into a number and DELETE, rather than each read as one token.
        QTest::newRow("glued to a binary literal") << "SELECT k FROM cab WHERE 0x=0xTRUNCATE TABLE cab" << false;
        QTest::newRow("glued to an exponent") << "SELECT k FROM cab WHERE 1=1eDELETE FROM cab" << false;
        // GO counts only on a line of its own; used as an alias it must pass.
        QTest::newRow("go as a name") << "SELECT k AS go FROM cab" << true;
    }

    void hiddenStatementsInAReadAreRefused()
    {
        QFETCH(QString, sql);
        QFETCH(bool, read);
        const QString file = m_dir.filePath(QStringLiteral("odbc-hidden.db"));
        // Every row uses the same file, so it is removed first; otherwise CREATE TABLE would fail
        // on the table left by the previous row. Removing a file that does not exist only returns
        // false.
        QFile::remove(file);
        Connection cn;
        cn.Open(textFor(file));
        // The columns UPDATE_DATE, [DELETE] and [SET] exist so that the "keyword-like names" row
        // reads real columns and opens.
        cn.Execute(QStringLiteral("CREATE TABLE cab (k INTEGER PRIMARY KEY, nota VARCHAR(40), UPDATE_DATE VARCHAR(10), "
                                  "[DELETE] VARCHAR(5), [SET] VARCHAR(5))"));
        cn.Execute(QStringLiteral("INSERT INTO cab (k, nota) VALUES (1, 'uno')"));
        Recordset rs;
        const qint64 error = AdoErrorNumber([&] { rs.Open(sql, &cn); });
        // No error for a read row, and some error for every refused row.
        QCOMPARE(error == 0, read);
        if (!read) {
            // What the operator is shown: the provider's general number and the text that was not run.
            QCOMPARE(error, kErrOther);
            QCOMPARE(cn.errors().Item(0).Description,
                     QStringLiteral("Una consulta es una sola sentencia que solo lee datos; no se ejecutó: ") + sql);
            // Every refusal carries SQLState 42000, whatever the text.
            QCOMPARE(cn.errors().Item(0).SQLState, QStringLiteral("42000"));
        }
        Recordset count;
        count.Open(QStringLiteral("SELECT COUNT(*) FROM cab WHERE nota = 'uno'"), &cn);
        // The row 'uno' must survive every row of the data, so no refused text ran any part of
        // itself.
        QCOMPARE(count.Fields(0).Value().toLong(), qint64(1));
    }

    void addNewThroughOdbcBindsItsValues()
    {
        const QString file = m_dir.filePath(QStringLiteral("odbc-write.db"));
        Connection cn;
        cn.Open(textFor(file));
        cn.Execute(QStringLiteral("CREATE TABLE cfg (clave VARCHAR(50) PRIMARY KEY, valor VARCHAR(255))"));
        Recordset rs;
        // A dynamic cursor with optimistic locking is opened so the recordset can be written. The
        // filter matches no row yet, so AddNew starts from an empty set.
        rs.Open(QStringLiteral("SELECT * FROM cfg WHERE clave = 'K'"), &cn, adOpenDynamic, adLockOptimistic);
        rs.AddNew();
        rs.Fields(QStringLiteral("clave")).setValue(QStringLiteral("K"));
        // A value holding a quote, a semicolon and braces must come back as written; the test's
        // name says these values are bound.
        rs.Fields(QStringLiteral("valor")).setValue(QStringLiteral("it's; {fine}"));
        rs.Update();
        // Reopening the same query finds the new row. setValue without AddNew then edits that
        // current row, and Update writes the change.
        rs.Open(QStringLiteral("SELECT * FROM cfg WHERE clave = 'K'"), &cn, adOpenDynamic, adLockOptimistic);
        rs.Fields(QStringLiteral("valor")).setValue(QStringLiteral("changed"));
        rs.Update();
        Recordset check;
        check.Open(QStringLiteral("SELECT valor FROM cfg"), &cn);
        // Still one row, so the second Update changed the existing row instead of adding one.
        QCOMPARE(check.RecordCount(), qint64(1));
        QCOMPARE(check.Fields(0).Value().toString(), QStringLiteral("changed"));
    }

    // Each kind of column reads as its kind on the ODBC road, NULL as Null and an empty text as empty.
    void eachKindOfColumnReadsAsItsKind()
    {
        Connection cn;
        cn.Open(textFor(m_dir.filePath(QStringLiteral("odbc-kinds.db"))));
        cn.Execute(QStringLiteral("CREATE TABLE k (n INTEGER, b BIT, d FLOAT, f DATETIME, t VARCHAR(5), v BLOB)"));
        cn.Execute(QStringLiteral("INSERT INTO k VALUES (-7, 1, 1.5, '2026-03-31 10:11:12.345', 'añ', X'616263')"));
        cn.Execute(QStringLiteral("INSERT INTO k VALUES (NULL, NULL, NULL, NULL, '', NULL)"));
        // Where NULL falls in DESC order differs between servers, so the next two lines pick each
        // row by whether n is null instead of by position.
        const RowSet read = cn.Query(QStringLiteral("SELECT n, b, d, f, t, v FROM k ORDER BY n DESC"));
        QCOMPARE(read.rows.size(), 2);
        const QVector<Variant>& full = read.rows[0].at(0).isNull() ? read.rows[1] : read.rows[0];
        const QVector<Variant>& empty = read.rows[0].at(0).isNull() ? read.rows[0] : read.rows[1];
        QCOMPARE(full[0], Variant(qint64(-7)));
        QCOMPARE(full[1], Variant(true));
        QCOMPARE(full[2], Variant(1.5));
        // The text is read as a date with its milliseconds and compared in UTC.
        QCOMPARE(full[3].toDate(), QDateTime(QDate(2026, 3, 31), QTime(10, 11, 12, 345), Qt::UTC));
        QCOMPARE(full[4], Variant(QStringLiteral("añ")));
        QCOMPARE(full[5], Variant(QStringLiteral("abc")));   // bytes, taken for UTF-8 as Qt's driver took them
        // Every column of the second row is NULL except t, which holds an empty text.
        for (int c : {0, 1, 2, 3, 5})
            QVERIFY2(empty[c].isNull(), qPrintable(QString::number(c)));
        // An empty VARCHAR must come back as a String holding an empty text, not as Null.
        QCOMPARE(empty[4].type(), VarType::String);
        QCOMPARE(empty[4].toString(), QString());
    }

    // Values longer than the program's first part, whatever the column declares, read whole on this driver too:
    // a text (an emoji pair cut between two parts) and bytes.
    void aLongValueReadsWhole()
    {
        Connection cn;
        cn.Open(textFor(m_dir.filePath(QStringLiteral("odbc-long.db"))));
        cn.Execute(QStringLiteral("CREATE TABLE k (t VARCHAR(5), v BLOB)"));
        // Each repeat is U+1F600 (a UTF-16 surrogate pair) plus ñ and €: 4 QChars and 9 UTF-8
        // bytes. 5000 repeats make 20000 QChars, 45000 bytes. SQLite does not enforce the declared
        // VARCHAR(5).
        const QString text = QStringLiteral("\U0001F600ñ€").repeated(5000);
        // 10 characters repeated 1000 times make 10000 bytes.
        const QString bytes = QStringLiteral("0123456789").repeated(1000);
        // CAST(? AS BLOB) stores the bound text as bytes. They are read back and compared as text,
        // the same way the blob was in the test of column kinds.
        cn.ExecuteBound(QStringLiteral("INSERT INTO k VALUES (?, CAST(? AS BLOB))"), {Variant(text), Variant(bytes)});
        const RowSet read = cn.Query(QStringLiteral("SELECT t, v FROM k"));
        QCOMPARE(read.rows.size(), 1);
        QCOMPARE(read.rows[0][0], Variant(text));
        QCOMPARE(read.rows[0][1], Variant(bytes));
    }

    void unknownDriverIsAConnectionError()
    {
        // The name is not among the drivers odbcinst lists, so Open must fail. The expected number
        // is the general kErrOther.
        qputenv("CONCCUENTAS_ODBC_SQLSERVER", "No Such Driver");
        Connection cn;
        QCOMPARE(AdoErrorNumber([&] { cn.Open(textFor(m_dir.filePath(QStringLiteral("x.db")))); }), kErrOther);
        // Restored so that any test after this one opens with the SQLite3 driver again.
        qputenv("CONCCUENTAS_ODBC_SQLSERVER", "SQLite3");
        // A failed Open leaves the connection closed and one error recorded.
        QCOMPARE(cn.State(), int(adStateClosed));
        QCOMPARE(cn.errors().Count(), 1);
        // 08001 is the standard ODBC SQLSTATE for a connection that could not be established.
        QCOMPARE(cn.errors().Item(0).SQLState, QStringLiteral("08001"));
    }
};

// Builds main on QCoreApplication, since no widgets are needed.
QTEST_GUILESS_MAIN(TestAdoOdbc)
#include "tst_ado_odbc.moc"
