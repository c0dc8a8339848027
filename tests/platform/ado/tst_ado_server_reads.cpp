// Texts read whole on the SQL Server road: through the program's own connection, Qt's ODBC driver and FreeTDS, from
// a stand-in that declares its character columns as a server does (varchar(N) of the collation's code page with N
// bytes, nvarchar(N) with 2N, nvarchar(max) sent in parts), every text comes back as the server holds it whatever
// the column's declared size: longer in UTF-8 than the column's bytes, beyond the code page, tens of thousands of
// characters long; "" as "" and NULL as NULL. Each read road is taken (the recordsets the windows open, a read
// with bound values), and a row read, changed in another field and saved sends the long text back unchanged.
// A driver that cannot hand a text whole (it fails, or keeps part of a character back) fails the read in the
// suite's words, naming the column, and the connection goes on. Registered again under LANG=C. Skipped, saying
// why, when Qt's ODBC plugin or FreeTDS is not installed.

#include "PruebaContraStandIn.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "platform/ado/Recordset.h"

#include <QTest>

#include <atomic>
#include <dlfcn.h>
#include <sql.h>
#include <sqlext.h>

using namespace ado;

namespace {

// How this program's reads of wide texts misbehave, to stand for a driver that cannot hand a text whole.
enum class Tropiezo { Ninguno, FallaLaLectura, GuardaMedioCaracter };
std::atomic<Tropiezo> g_tropiezo{Tropiezo::Ninguno};

} // namespace

// The driver manager's SQLGetData as the program's reads reach it: passed on, unless a test makes a wide read
// misbehave. The first fails as a driver fails a conversion (asked for a type it does not know); the second, a
// read in parts, takes a buffer one character short, as a driver that keeps back the half of a character that
// would not fit.
extern "C" SQLRETURN SQL_API SQLGetData(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT type, SQLPOINTER value,
                                         SQLLEN room, SQLLEN* length)
{
    using Real = SQLRETURN(SQL_API*)(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN*);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "SQLGetData"));
    if (type == SQL_C_WCHAR && column == 2) {
        if (g_tropiezo == Tropiezo::FallaLaLectura)
            return real(statement, column, SQLSMALLINT(9999), value, room, length);
        if (g_tropiezo == Tropiezo::GuardaMedioCaracter && room > 4)
            return real(statement, column, type, value, room - 2, length);
    }
    return real(statement, column, type, value, room, length);
}

namespace {

using Column = TdsStandIn::Column;
constexpr auto National = TdsStandIn::Columns::National;
constexpr auto SingleByte = TdsStandIn::Columns::SingleByte;

// A Spanish observation of exactly `n` characters, ñ, accents and € among them.
QString observacion(qsizetype n)
{
    const QString frase = QStringLiteral("Conciliación de la cuenta corriente del año; señas y depósitos "
                                         "pendientes de acreditación, diferencia de 1.250,00 € a revisar. ");
    QString texto;
    while (texto.size() < n)
        texto += frase;
    return texto.left(n);
}

// `n` characters of the Greek alphabet, over and over.
QString griego(qsizetype n)
{
    QString texto;
    for (qsizetype i = 0; i < n; ++i)
        texto += QChar(char16_t(0x03B1 + i % 25));
    return texto;
}

} // namespace

class TestAdoServerReads : public PruebaContraStandIn {
    Q_OBJECT

private:
    // What the read gave, as a test compares it: the text, or "NULL" for Null.
    static QString said(const Variant& v)
    {
        if (v.type() == VarType::Null)
            return QStringLiteral("NULL");
        if (v.type() != VarType::String)
            return QStringLiteral("not a text: type %1").arg(int(v.type()));
        return v.toString();
    }

    static QString expected(const QString& value) { return value.isNull() ? QStringLiteral("NULL") : value; }

private slots:
    void textsComeBackWhole_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("codePage");   // of a varchar's collation
        const auto row = [](const char* name, TdsStandIn::Columns kind, int size, const QString& value,
                            int codePage = 1252) { QTest::newRow(name) << int(kind) << size << value << codePage; };
        row("varchar(60) of 60 ñ", SingleByte, 60, QStringLiteral("ñ").repeated(60));
        row("varchar(255) of a 255-character observation", SingleByte, 255, observacion(255));
        row("varchar(255) of 255 €", SingleByte, 255, QStringLiteral("€").repeated(255));
        row("nvarchar(50) of 50 Greek letters", National, 50, griego(50));
        row("nvarchar(50) of 50 €", National, 50, QStringLiteral("€").repeated(50));
        row("nvarchar(50) of 25 emoji", National, 50, QStringLiteral("\U0001F600").repeated(25));
        row("nvarchar(max) of 5,000 characters", National, 0, observacion(5000));
        row("nvarchar(max) of 100,000 characters", National, 0, observacion(99990) + griego(10));
        row("nvarchar(max) of emoji across its parts", National, 0,
            QStringLiteral("x") + QStringLiteral("\U0001F600").repeated(6000));
        row("varchar(max) of 10,000 ñ", SingleByte, 0, QStringLiteral("ñ").repeated(10000));
        // A first part holds 4,095 characters and the mark that ends it; a pair that makes one character may be cut
        // between two parts.
        row("nvarchar(max) of 4,095 characters", National, 0, observacion(4095));
        row("nvarchar(max) of 4,096 characters", National, 0, observacion(4096));
        row("nvarchar(max) of 4,097 characters", National, 0, observacion(4097));
        row("nvarchar(max) of emoji, a pair cut between two parts", National, 0,
            QStringLiteral("\U0001F600").repeated(6000));
        row("varchar(max) of 4,095 ñ", SingleByte, 0, QStringLiteral("ñ").repeated(4095));
        row("varchar(max) of 4,096 ñ", SingleByte, 0, QStringLiteral("ñ").repeated(4096));
        // Servers of other code pages: their own letters.
        row("varchar(60) of 60 Polish letters, code page 1250", SingleByte, 60,
            QStringLiteral("ąćęłńóśźżŁ").repeated(6), 1250);
        row("varchar(60) of 60 Cyrillic letters, code page 1251", SingleByte, 60,
            QStringLiteral("абвгдежзиЯ").repeated(6), 1251);
        row("varchar(max) of 5,000 Cyrillic letters, code page 1251", SingleByte, 0,
            QStringLiteral("Сверка счёта").repeated(417).left(5000), 1251);
        row("varchar(60) empty", SingleByte, 60, QStringLiteral(""));
        row("nvarchar(50) empty", National, 50, QStringLiteral(""));
        row("nvarchar(max) empty", National, 0, QStringLiteral(""));
        row("varchar(60) NULL", SingleByte, 60, QString());
        row("nvarchar(50) NULL", National, 50, QString());
        row("nvarchar(max) NULL", National, 0, QString());
    }

    // Through a recordset, as every window reads, and through a read with a bound value; the text between two
    // short columns, so that each is read after one and before another.
    void textsComeBackWhole()
    {
        QFETCH(int, kind);
        QFETCH(int, size);
        QFETCH(QString, value);
        QFETCH(int, codePage);
        const QString sql = QStringLiteral("SELECT CUENTA, TEXTO, FIN FROM NOTAS WHERE ID = '%1'")
                                .arg(QString::fromUtf8(QTest::currentDataTag()));
        const QList<Column> columns = {{QStringLiteral("CUENTA"), SingleByte, 15},
                                       {QStringLiteral("TEXTO"), TdsStandIn::Columns(kind), size, codePage},
                                       {QStringLiteral("FIN"), National, 10}};
        const QList<QStringList> rows = {{QStringLiteral("1101"), value, QStringLiteral("fin")},
                                         {QStringLiteral("1102"), value, QStringLiteral("fin")}};
        m_server->answer(sql, columns, rows);

        Recordset rs;
        rs.Open(sql, &m_cn);
        QCOMPARE(rs.RecordCount(), qint64(2));
        for (int r = 0; r < 2; ++r, rs.MoveNext()) {
            QCOMPARE(said(rs.Fields(QStringLiteral("CUENTA")).Value()), rows[r][0]);
            QCOMPARE(said(rs.Fields(QStringLiteral("TEXTO")).Value()), expected(value));
            QCOMPARE(said(rs.Fields(QStringLiteral("FIN")).Value()), QStringLiteral("fin"));
        }

        // The bound read's text as the server receives it: its marker named.
        const QString bound = QStringLiteral("SELECT CUENTA, TEXTO, FIN FROM NOTAS WHERE ID = ?");
        m_server->answer(QString(bound).replace(QLatin1Char('?'), QLatin1String("@P1")), columns, rows);
        const RowSet read = m_cn.QueryBound(bound, {Variant(QStringLiteral("x"))});
        QCOMPARE(read.rows.size(), 2);
        QCOMPARE(said(read.rows[1][1]), expected(value));
        QCOMPARE(said(read.rows[1][2]), QStringLiteral("fin"));
    }

    // A text the driver cannot hand whole stops the read, saying so in Spanish with the driver's text on a line of
    // its own, and nothing of it is kept; the next read on the connection comes back whole.
    void aTextThatCannotBeReadWholeFailsTheRead_data()
    {
        QTest::addColumn<int>("tropiezo");
        QTest::newRow("the driver fails the read") << int(Tropiezo::FallaLaLectura);
        QTest::newRow("the driver keeps half a character back") << int(Tropiezo::GuardaMedioCaracter);
    }

    void aTextThatCannotBeReadWholeFailsTheRead()
    {
        QFETCH(int, tropiezo);
        const QString sql = QStringLiteral("SELECT CUENTA, TEXTO FROM NOTAS WHERE ID = 'tropiezo'");
        m_server->answer(sql,
                         QList<Column>{{QStringLiteral("CUENTA"), SingleByte, 15}, {QStringLiteral("TEXTO"), National, 0}},
                         {{QStringLiteral("1101"), observacion(20000)}});
        Recordset rs;
        g_tropiezo = Tropiezo(tropiezo);
        QString dicho;
        try {
            rs.Open(sql, &m_cn);
        } catch (const Error& e) {
            dicho = e.Description;
        }
        g_tropiezo = Tropiezo::Ninguno;
        const QStringList lineas = dicho.split(QStringLiteral("\r\n"));
        QCOMPARE(lineas.first(), QStringLiteral("No se pudo leer entero el valor de la columna TEXTO (un texto) que "
                                                "envió el servidor; la lectura se detuvo y no se tomó nada de ella."));
        QCOMPARE(rs.State(), int(adStateClosed));
        QCOMPARE(m_cn.errors().Count(), 1);

        rs.Open(sql, &m_cn);
        QCOMPARE(said(rs.Fields(QStringLiteral("TEXTO")).Value()), observacion(20000));
    }

    // A header read, its period changed and saved: the observation it holds goes back to the server as it was
    // read (here in the statement's key, as the stand-in names no primary key), never as NULL or cut.
    void aLongTextGoesBackAsRead_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("value");
        QTest::newRow("varchar(255)") << int(SingleByte) << 255 << observacion(255);
        QTest::newRow("nvarchar(max)") << int(National) << 0 << observacion(100000);
    }

    void aLongTextGoesBackAsRead()
    {
        QFETCH(int, kind);
        QFETCH(int, size);
        QFETCH(QString, value);
        const QString sql = QStringLiteral("SELECT * FROM MV_CONCILIACION_CAB WHERE IDCONCILIACION = %1")
                                .arg(size == 0 ? 13 : 12);
        m_server->answer(sql,
                         QList<Column>{{QStringLiteral("IDCONCILIACION"), SingleByte, 15},
                                       {QStringLiteral("OBSERVACIONES"), TdsStandIn::Columns(kind), size},
                                       {QStringLiteral("FECHAHASTA"), SingleByte, 10}},
                         {{QStringLiteral("12"), value, QStringLiteral("31/03/2026")}});
        Recordset rs;
        rs.Open(sql, &m_cn, adOpenKeyset, adLockOptimistic);
        const qsizetype before = m_server->requests().size();
        rs.Fields(QStringLiteral("FECHAHASTA")).setValue(Variant(QStringLiteral("30/04/2026")));
        rs.Update();
        const QList<TdsStandIn::Request> arrived = m_server->requests().mid(before);
        bool sent = false;
        for (const TdsStandIn::Request& r : arrived)
            if (r.procedure != QLatin1String("sp_pkeys") && r.parameters.contains(value)
                && r.parameters.contains(QStringLiteral("30/04/2026")))
                sent = true;
        QVERIFY2(sent, "the observation did not go back to the server as it was read");
    }
};

QTEST_GUILESS_MAIN(TestAdoServerReads)
#include "tst_ado_server_reads.moc"
