// Reading the program's connection texts and writing the ODBC texts: a ";" or a brace in a password never
// breaks either.

#include "platform/ado/ConnectionText.h"

#include <QTest>

using namespace ado;

// The declaration lets BackendKind be a column type for addColumn and a QFETCH target; without it
// the "kind" column below would not compile.
Q_DECLARE_METATYPE(ado::BackendKind)

class TestAdoConnectionText : public QObject {
    Q_OBJECT

private slots:
    void parse_data()
    {
        // Each newRow must push its values in this column order (text, kind, server, database,
        // user, password), because QTest matches them by position.
        QTest::addColumn<QString>("text");
        QTest::addColumn<BackendKind>("kind");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");

        // Keys are matched whatever their case and with a blank before "=" ("Database =" reads as
        // the database), and each kind of text uses its own key names: Server or Data Source,
        // Database or Initial Catalog, UId, User Id or UID, Pwd or Password.
        QTest::newRow("sql server as built")
            << "PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=sa;Pwd=secret;" << BackendKind::SqlServer
            << "SRV01" << "EMPRESA" << "sa" << "secret";
        QTest::newRow("embedded engine, any case")
            << "PROVIDER=SQLOLEDB;Server=SQLite;Database =/data/empresa.db;UId=ana;Pwd=;" << BackendKind::Sqlite
            << "SQLite" << "/data/empresa.db" << "ana" << "";
        // An unquoted password runs on past its own semicolons. Only the text's last ";" ends it,
        // so "Pwd=a;b;c;" gives "a;b;c" and "Pwd=ab;;" gives "ab;".
        QTest::newRow("password with semicolons")
            << "PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=sa;Pwd=a;b;c;" << BackendKind::SqlServer
            << "SRV01" << "EMPRESA" << "sa" << "a;b;c";
        QTest::newRow("password ending in a semicolon")
            << "PROVIDER=SQLOLEDB;Server=S;Database =D;UId=u;Pwd=ab;;" << BackendKind::SqlServer << "S" << "D"
            << "u" << "ab;";
        QTest::newRow("password with an equals sign and braces")
            << "PROVIDER=SQLOLEDB;Server=S;Database =D;UId=u;Pwd=x=1}{;" << BackendKind::SqlServer << "S" << "D"
            << "u" << "x=1}{";
        // Here "q" stays in the password even though a key follows it, so the value stops only at
        // "Network Library", which is not kept in any compared field.
        QTest::newRow("password before extra keys")
            << "PROVIDER=SQLOLEDB;Server=S;Database =D;UId=u;Pwd=p;q;Network Library=dbmssocn;"
            << BackendKind::SqlServer << "S" << "D" << "u" << "p;q";
        QTest::newRow("password without final semicolon")
            << "PROVIDER=SQLOLEDB;Server=S;Database =D;UId=u;Pwd=p;q" << BackendKind::SqlServer << "S" << "D"
            << "u" << "p;q";
        QTest::newRow("password keeps its blanks")
            << "PROVIDER=SQLOLEDB;Server=S;Database =D;UId=u;Pwd= p ;" << BackendKind::SqlServer << "S" << "D"
            << "u" << " p ";
        // Inside double quotes a doubled quote is one quote: "a;""b" gives a;"b. Inside braces a
        // doubled "}" is one brace: {a;b}}c} gives a;b}c.
        QTest::newRow("quoted password")
            << "Provider=SQLOLEDB;Data Source=S;Initial Catalog=D;User Id=u;Password=\"a;\"\"b\";"
            << BackendKind::SqlServer << "S" << "D" << "u" << "a;\"b";
        QTest::newRow("braced password")
            << "Server=S;Database=D;UID=u;PWD={a;b}}c};" << BackendKind::SqlServer << "S" << "D" << "u"
            << "a;b}c";
        // An Oracle provider puts its Data Source into server and leaves database empty, since
        // that text has no database key.
        QTest::newRow("oracle as built")
            << "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=scott;Password=ti;ger;"
            << BackendKind::Oracle << "ORCL" << "" << "scott" << "ti;ger";
        // An empty text still yields a target: kind SqlServer with every field empty.
        QTest::newRow("empty text") << "" << BackendKind::SqlServer << "" << "" << "" << "";
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(BackendKind, kind);
        QFETCH(QString, server);
        QFETCH(QString, database);
        QFETCH(QString, user);
        QFETCH(QString, password);
        const ConnectionTarget t = ParseConnectionText(text);
        QCOMPARE(t.kind, kind);
        QCOMPARE(t.server, server);
        QCOMPARE(t.database, database);
        QCOMPARE(t.user, user);
        QCOMPARE(t.password, password);
    }

    void extraKeysPassOn()
    {
        const ConnectionTarget t =
            ParseConnectionText(QStringLiteral("PROVIDER=SQLOLEDB;Server=S;Database =D;UId=u;Pwd=p;Port=1500;"
                                               "Persist Security Info=False;"));
        // Of the two keys after the password, only Port reaches extra, so Persist Security Info is
        // not passed on.
        QCOMPARE(t.extra.size(), 1);
        QCOMPARE(t.extra.first().first, QStringLiteral("Port"));
        QCOMPARE(t.extra.first().second, QStringLiteral("1500"));
    }

    void odbcValue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // Braces wrap a value that holds ";", "{" or "}", or that has blanks at either end. Inside
        // them each "}" is doubled, so "a}b" becomes "{a}}b}", while "=" alone needs no wrapping.
        QTest::newRow("plain") << "secret" << "secret";
        QTest::newRow("semicolon") << "a;b" << "{a;b}";
        QTest::newRow("closing brace doubled") << "a}b" << "{a}}b}";
        QTest::newRow("opening brace") << "{x" << "{{x}";
        QTest::newRow("blanks around") << " p " << "{ p }";
        QTest::newRow("equals sign needs nothing") << "a=b" << "a=b";
    }

    void odbcValue()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(OdbcValue(value), expected);
    }

    // FreeTDS is asked for TDS 7.4 unless the text names a version, for SQL Server's port when the server is named
    // alone, and always for UTF-8 texts (what Qt's ODBC driver sends and reads with it); another driver is left to
    // its own.
    void odbcTextForSqlServer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("expected");
        // "srv,1433" is split into SERVER and PORT. The password "a;b}" is written as "{a;b}}}",
        // following the OdbcValue rule.
        QTest::newRow("host,port through FreeTDS")
            << "PROVIDER=SQLOLEDB;Server=srv,1433;Database =EMPRESA;UId=sa;Pwd=a;b};" << "FreeTDS"
            << "DRIVER={FreeTDS};SERVER=srv;PORT=1433;DATABASE=EMPRESA;UID=sa;PWD={a;b}}};TDS_Version=7.4;ClientCharset=UTF-8;";
        // A server with a backslash gets no PORT key, and blanks around the backslash are dropped.
        QTest::newRow("named instance")
            << "PROVIDER=SQLOLEDB;Server=srv\\CONTA;Database =EMPRESA;UId=sa;Pwd=x;" << "FreeTDS"
            << "DRIVER={FreeTDS};SERVER=srv\\CONTA;DATABASE=EMPRESA;UID=sa;PWD=x;TDS_Version=7.4;ClientCharset=UTF-8;";
        QTest::newRow("named instance, blanks around the backslash")
            << "PROVIDER=SQLOLEDB;Server=srv \\ CONTA;Database =EMPRESA;UId=sa;Pwd=x;" << "FreeTDS"
            << "DRIVER={FreeTDS};SERVER=srv\\CONTA;DATABASE=EMPRESA;UID=sa;PWD=x;TDS_Version=7.4;ClientCharset=UTF-8;";
        // A TDS_Version named in the text takes the place of 7.4 in the output. A ClientCharset
        // named in the text is replaced by UTF-8.
        QTest::newRow("version named in the text")
            << "PROVIDER=SQLOLEDB;Server=srv;Database =EMPRESA;UId=sa;Pwd=x;TDS_Version=7.3;" << "FreeTDS"
            << "DRIVER={FreeTDS};SERVER=srv;PORT=1433;DATABASE=EMPRESA;UID=sa;PWD=x;TDS_Version=7.3;ClientCharset=UTF-8;";
        QTest::newRow("another charset named in the text")
            << "PROVIDER=SQLOLEDB;Server=srv;Database =EMPRESA;UId=sa;Pwd=x;ClientCharset=ISO-8859-1;" << "FreeTDS"
            << "DRIVER={FreeTDS};SERVER=srv;PORT=1433;DATABASE=EMPRESA;UID=sa;PWD=x;TDS_Version=7.4;ClientCharset=UTF-8;";
        // The "tcp:" prefix is removed whatever its case and even with a blank after it, and the
        // port after a comma is still split off.
        QTest::newRow("the protocol before the host")
            << "PROVIDER=SQLOLEDB;Server=tcp:srv;Database =EMPRESA;UId=sa;Pwd=x;" << "FreeTDS"
            << "DRIVER={FreeTDS};SERVER=srv;PORT=1433;DATABASE=EMPRESA;UID=sa;PWD=x;TDS_Version=7.4;ClientCharset=UTF-8;";
        QTest::newRow("the protocol before a host and port")
            << "PROVIDER=SQLOLEDB;Server=TCP: srv,1533;Database =EMPRESA;UId=sa;Pwd=x;" << "FreeTDS"
            << "DRIVER={FreeTDS};SERVER=srv;PORT=1533;DATABASE=EMPRESA;UID=sa;PWD=x;TDS_Version=7.4;ClientCharset=UTF-8;";
        // A Port key from the text is kept where it stands, after PWD, with its own case and its
        // blanks trimmed, and no PORT=1433 is added.
        QTest::newRow("a port named in the text")
            << "PROVIDER=SQLOLEDB;Server=srv;Database =EMPRESA;UId=sa;Pwd=x;Port=1533;" << "FreeTDS"
            << "DRIVER={FreeTDS};SERVER=srv;DATABASE=EMPRESA;UID=sa;PWD=x;Port=1533;TDS_Version=7.4;ClientCharset=UTF-8;";
        QTest::newRow("a port key in another case, between blanks")
            << "PROVIDER=SQLOLEDB;Server=srv;Database =EMPRESA;UId=sa;Pwd=x; pORT = 1533 ;" << "FreeTDS"
            << "DRIVER={FreeTDS};SERVER=srv;DATABASE=EMPRESA;UID=sa;PWD=x;pORT=1533;TDS_Version=7.4;ClientCharset=UTF-8;";
        // With any driver other than FreeTDS, none of the PORT, TDS_Version or ClientCharset keys
        // is added.
        QTest::newRow("another driver")
            << "PROVIDER=SQLOLEDB;Server=srv;Database =EMPRESA;UId=sa;Pwd=x;" << "ODBC Driver 18 for SQL Server"
            << "DRIVER={ODBC Driver 18 for SQL Server};SERVER=srv;DATABASE=EMPRESA;UID=sa;PWD=x;";
    }

    void odbcTextForSqlServer()
    {
        QFETCH(QString, text);
        QFETCH(QString, driver);
        QFETCH(QString, expected);
        // Each row tests parsing and building together, so a change in ParseConnectionText can
        // show up here as well as in parse.
        QCOMPARE(OdbcConnectionText(ParseConnectionText(text), driver), expected);
    }

    void odbcTextForOracle()
    {
        // For Oracle the data source is written as DBQ, with no DATABASE key.
        ConnectionTarget t = ParseConnectionText(
            QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=scott;Password=tiger;"));
        QCOMPARE(OdbcConnectionText(t, QStringLiteral("Oracle 19 ODBC driver")),
                 QStringLiteral("DRIVER={Oracle 19 ODBC driver};DBQ=ORCL;UID=scott;PWD=tiger;"));
    }
};

// The main function builds a QCoreApplication, with no GUI, and runs every private slot, calling
// each _data slot before its test.
QTEST_GUILESS_MAIN(TestAdoConnectionText)
#include "tst_ado_connection_text.moc"
