// Where a SQL Server named in the connection is reached, through the program's own connection, Qt's ODBC driver
// and the real FreeTDS: a host named alone (as `@Server=dbhost`) at SQL Server's port, 1433, and a named
// instance (`dbhost\INSTANCE`) at the port the host's SQL Server Browser gives for it. The stand-ins listen on a
// loopback address of their own, so that the test holds port 1433 (and UDP 1434) of no address another test
// uses. Skipped, saying why, when Qt's ODBC plugin or FreeTDS is not installed.

#include "BuscadorDeInstancias.h"
#include "PruebaConFreeTds.h"
#include "TdsStandIn.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "platform/ado/Recordset.h"

#include <QTest>

using namespace ado;

class TestAdoServerAddress : public PruebaConFreeTds {
    Q_OBJECT

private:
    // Opens on `server`, reads one row and closes; what failed, "" when nothing did.
    static QString openAndRead(TdsStandIn& standIn, const QString& server)
    {
        const QString sql = QStringLiteral("SELECT DESCRIPCION FROM MA_CUENTAS WHERE CUENTA = '1101'");
        standIn.answer(sql, {QStringLiteral("DESCRIPCION")}, {{QStringLiteral("Banco cuenta corriente")}});
        Connection cn;
        cn.ConnectionTimeout = 10;
        try {
            cn.Open(QStringLiteral("Provider=SQLOLEDB;Server=%1;Database =conta;UId=sa;Pwd=clave;").arg(server));
            if (cn.Query(sql).rows.value(0).value(0).toString() != QLatin1String("Banco cuenta corriente"))
                return QStringLiteral("the row did not come back");
            cn.Close();
        } catch (const Error& e) {
            return e.Description;
        }
        return QString();
    }

private slots:
    // The host alone, as the launch string's plainest form names it, with blanks around as an operator may type,
    // with a comma and no port after it, or after the protocol as SQL Server's own clients take it.
    void aHostNamedAloneIsReachedAtPort1433_data()
    {
        QTest::addColumn<QString>("form");   // %1: the host
        QTest::newRow("the host") << "%1";
        QTest::newRow("the host between blanks") << " %1 ";
        QTest::newRow("the host and a comma") << "%1,";
        QTest::newRow("the host, a comma and blanks") << " %1 , ";
        QTest::newRow("tcp: and the host") << "tcp:%1";
        QTest::newRow("TCP: and the host, with blanks") << " TCP: %1 ";
    }

    void aHostNamedAloneIsReachedAtPort1433()
    {
        QFETCH(QString, form);
        TdsStandIn standIn(TdsStandIn::Place::DefaultPort);
        // A server of the machine's own listening on port 1433 of every address leaves none to the test.
        if (standIn.port() != 1433)
            QSKIP("no loopback address has port 1433 free: something listens on it on every address");
        const QString failed = openAndRead(standIn, form.arg(standIn.host()));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QCOMPARE(standIn.logins(), 1);
    }

    // The driver asks the host's SQL Server Browser (UDP 1434) for the instance's port, and logs in there; blanks
    // around the "\" are no part of either name.
    void aNamedInstanceIsReachedAtThePortTheBrowserGives_data()
    {
        QTest::addColumn<QString>("form");   // %1: the host
        QTest::newRow("the host and the instance") << "%1\\CONTA";
        QTest::newRow("blanks around the backslash") << " %1 \\ CONTA ";
    }

    void aNamedInstanceIsReachedAtThePortTheBrowserGives()
    {
        QFETCH(QString, form);
        BuscadorDeInstancias buscador(QStringLiteral("CONTA"));
        if (!buscador.escucha())
            QSKIP("no loopback address has UDP port 1434 free: something listens on it on every address");
        TdsStandIn standIn(buscador.direccionDeRed(), buscador.direccion());
        QVERIFY(standIn.port() != 0);
        buscador.setPuerto(standIn.port());
        const QString failed = openAndRead(standIn, form.arg(buscador.direccion()));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY(buscador.respondidas() >= 1);
        QCOMPARE(standIn.logins(), 1);
    }
};

QTEST_GUILESS_MAIN(TestAdoServerAddress)
#include "tst_ado_server_address.moc"
