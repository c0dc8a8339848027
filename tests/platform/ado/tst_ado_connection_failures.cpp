// A connection to SQL Server that cannot be opened, as the program's connection tells it, through Qt's ODBC
// driver, unixODBC and FreeTDS on this machine's loopback: nothing listening on the port, a listener that closes
// at once, a host name no one knows, a driver name unixODBC cannot load and a named instance whose lookup gets
// no answer. Each is said in Spanish, naming the server with its port or instance and the database, with the
// driver's own text on a second line; any other failure is told as a failure to connect, naming where. Skipped,
// saying why, without Qt's ODBC plugin or FreeTDS.

#include "EscuchaLocal.h"
#include "PruebaConFreeTds.h"
#include "ServidorMudo.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "platform/ado/LoginFailure.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace ado;

namespace {

enum class Lugar { PuertoSinEscucha, CierraAlAceptar, NombreDesconocido, ControladorInexistente, InstanciaMuda };

} // namespace

class TestAdoConnectionFailures : public PruebaConFreeTds {
    Q_OBJECT

private slots:
    void cleanup() { qunsetenv("CONCCUENTAS_ODBC_SQLSERVER"); }

    void eachFailureNamesTheServerInSpanish_data()
    {
        QTest::addColumn<int>("lugar");
        QTest::addColumn<QString>("estado");
        // %1 is the port; the driver's text follows the sentence on a line of its own.
        QTest::addColumn<QString>("frase");
        QTest::addColumn<QString>("delControlador");
        QTest::newRow("nothing listens on the port")
            << int(Lugar::PuertoSinEscucha) << "08001"
            << "El servidor 127.0.0.1 no aceptó la conexión en el puerto %1 (SQL Server no está en marcha allí, "
               "escucha en otro puerto o un cortafuegos lo impide): no se pudo conectar con la base de datos conta."
            << "Adaptive Server is unavailable or does not exist";
        QTest::newRow("a listener that closes at once")
            << int(Lugar::CierraAlAceptar) << "08001"
            << "El servidor 127.0.0.1 cerró la conexión en el puerto %1 sin iniciar la sesión (puede que allí no "
               "escuche SQL Server): no se pudo conectar con la base de datos conta."
            << "Adaptive Server connection failed";
        QTest::newRow("a host no one knows")
            << int(Lugar::NombreDesconocido) << "08001"
            << "El nombre del servidor conta-no-existe.invalid no corresponde a ningún equipo de la red: no se pudo "
               "conectar con la base de datos conta."
            << "Unknown host machine name";
        QTest::newRow("a driver unixODBC cannot load")
            << int(Lugar::ControladorInexistente) << "08001"
            << "No se pudo cargar el controlador ODBC \"SQL Server Native\" (no está instalado, o unixODBC no lo tiene "
               "registrado con ese nombre): no se pudo conectar con la base de datos conta del servidor 127.0.0.1,%1."
            << "Can't open lib 'SQL Server Native'";
        QTest::newRow("a named instance whose lookup gets no answer")
            << int(Lugar::InstanciaMuda) << "HYT00"
            << "El servidor 127.0.0.1 no dijo en 2 segundos el puerto de la instancia CONTA (la búsqueda de "
               "instancias, SQL Server Browser en el puerto UDP 1434, no contestó): no se pudo conectar con la base "
               "de datos conta."
            << "";
    }

    void eachFailureNamesTheServerInSpanish()
    {
        QFETCH(int, lugar);
        QFETCH(QString, estado);
        QFETCH(QString, frase);
        QFETCH(QString, delControlador);
        std::unique_ptr<ServidorMudo> servidor;
        quint16 puerto = 0;
        QString direccion;
        switch (Lugar(lugar)) {
        case Lugar::PuertoSinEscucha:
            puerto = PuertoSinEscucha();
            break;
        case Lugar::CierraAlAceptar:
            servidor = std::make_unique<ServidorMudo>(ServidorMudo::CerrarAlAceptar);
            puerto = servidor->puerto();
            break;
        case Lugar::NombreDesconocido:
            direccion = QStringLiteral("conta-no-existe.invalid");
            break;
        case Lugar::ControladorInexistente:
            qputenv("CONCCUENTAS_ODBC_SQLSERVER", "SQL Server Native");
            puerto = PuertoSinEscucha();
            break;
        case Lugar::InstanciaMuda:
            direccion = QStringLiteral("127.0.0.1\\CONTA");
            break;
        }
        if (direccion.isEmpty()) {
            QVERIFY(puerto != 0);
            direccion = QStringLiteral("127.0.0.1,%1").arg(puerto);
        }

        Connection cn;
        cn.ConnectionTimeout = 2;
        cn.CommandTimeout = 360;   // as the programs set it: a login's failure is no statement's
        QString dicho, estadoDicho;
        try {
            cn.Open(QStringLiteral("Provider=SQLOLEDB;Server=%1;Database =conta;UId=sa;Pwd=clave;").arg(direccion));
        } catch (const Error& e) {
            dicho = e.Description;
            estadoDicho = e.SQLState;
        }
        const QStringList lineas = dicho.split(QStringLiteral("\r\n"));
        QCOMPARE(lineas.first(), QString(frase).replace(QStringLiteral("%1"), QString::number(puerto)));
        if (delControlador.isEmpty()) {
            QCOMPARE(lineas.size(), 1);
        } else {
            QCOMPARE(lineas.size(), 2);
            QVERIFY2(lineas.last().contains(delControlador), qPrintable(lineas.last()));
        }
        QCOMPARE(estadoDicho, estado);
        QCOMPARE(cn.errors().Count(), 1);
        QCOMPARE(cn.errors().Item(0).Description, dicho);
        QCOMPARE(cn.State(), int(adStateClosed));
        if (servidor)
            QVERIFY(servidor->aceptadas() >= 1);
        // A login given up goes on asking for the instance a while in the driver: nothing is left when it ends.
        QTRY_VERIFY_WITH_TIMEOUT(QSqlDatabase::connectionNames().isEmpty(), 60000);
    }

    // Told from the driver's text alone: a failure none of those (the server refused the login, say) is told as a
    // failure to connect, naming where; a named instance the driver reached no port of, when the driver gave up
    // before the login time-out did.
    void theDriversTextDecidesTheSentence_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("delControlador");
        QTest::addColumn<QString>("frase");
        const QString rechazo = QStringLiteral("[FreeTDS][SQL Server]Login failed for user 'sa'.");
        QTest::newRow("a host and port")
            << "Provider=SQLOLEDB;Server=dbhost,1533;Database =conta;UId=sa;Pwd=x;" << rechazo
            << "No se pudo conectar con la base de datos conta en el servidor dbhost (puerto 1533).";
        QTest::newRow("a host alone, at the default port")
            << "Provider=SQLOLEDB;Server=dbhost;Database =conta;UId=sa;Pwd=x;" << rechazo
            << "No se pudo conectar con la base de datos conta en el servidor dbhost (puerto 1433).";
        QTest::newRow("a named instance")
            << "Provider=SQLOLEDB;Server=dbhost\\CONTA;Database =conta;UId=sa;Pwd=x;" << rechazo
            << "No se pudo conectar con la base de datos conta en el servidor dbhost (instancia CONTA).";
        QTest::newRow("an Oracle data source")
            << "Provider=OraOLEDB.Oracle.1;Data Source=CONTA;User Id=sa;Password=x;" << rechazo
            << "No se pudo conectar con el origen de datos Oracle CONTA.";
        QTest::newRow("a named instance the driver reached no port of")
            << "Provider=SQLOLEDB;Server=dbhost\\CONTA;Database =conta;UId=sa;Pwd=x;"
            << "[FreeTDS][SQL Server]Unable to connect: Adaptive Server is unavailable or does not exist"
            << "No se llegó a la instancia CONTA del servidor dbhost (la búsqueda de instancias, SQL Server Browser en "
               "el puerto UDP 1434, no dio su puerto, o la instancia no aceptó la conexión): no se pudo conectar con "
               "la base de datos conta.";
    }

    void theDriversTextDecidesTheSentence()
    {
        QFETCH(QString, texto);
        QFETCH(QString, delControlador);
        QFETCH(QString, frase);
        OdbcLogin login;
        login.outcome = OdbcLogin::Failed;
        login.error = QSqlError(QStringLiteral("QODBC: Unable to connect"), delControlador, QSqlError::ConnectionError,
                                QStringLiteral("18456"));
        const Error e = LoginFailure(login, ParseConnectionText(texto), QStringLiteral("FreeTDS"), 15,
                                     QStringLiteral("ODBC FreeTDS"));
        QCOMPARE(e.Description, frase + QStringLiteral("\r\n") + delControlador);
        QCOMPARE(e.NativeError, qint64(18456));
        QCOMPARE(e.SQLState, QStringLiteral("08001"));
    }
};

QTEST_MAIN(TestAdoConnectionFailures)
#include "tst_ado_connection_failures.moc"
