// A connection to SQL Server that cannot be opened, as the program's connection tells it, through Qt's ODBC
// driver, unixODBC and FreeTDS on this machine's loopback: nothing listening on the port (also SQL Server's own,
// for a host named alone), a listener that closes at once, a host name no one knows, a driver name unixODBC cannot
// load, a named instance whose lookup gets no answer, and a server that refuses the login (a wrong user or
// password, a database the user may not open, an expired password or one that must be changed, a disabled
// login); and a statement the server ends as the victim of a deadlock. Each is said in Spanish, naming the server
// with its port or instance and the database (the user, for a refused login; for the deadlock, that the operation
// was undone and can be repeated), with the driver's own text on a second line; any other failure is told as a
// failure to connect, naming where. Skipped, saying why, without Qt's ODBC plugin or FreeTDS.

#include "EscuchaLocal.h"
#include "PruebaConFreeTds.h"
#include "ServidorMudo.h"
#include "TdsStandIn.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "platform/ado/LoginFailure.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

using namespace ado;

namespace {

enum class Lugar {
    PuertoSinEscucha, PuertoDeSiempreSinEscucha, CierraAlAceptar, NombreDesconocido, ControladorInexistente,
    InstanciaMuda, UsuarioRechazado, BaseRechazada, ContrasenaVencida, ContrasenaACambiar, UsuarioDeshabilitado,
    VictimaDeBloqueo
};

// What a server answers a login it refuses, or a statement it ends, for the rows that reach the stand-in.
QList<QPair<qint32, QString>> rechazo(Lugar lugar)
{
    const QString usuario = QStringLiteral("Login failed for user 'sa'.");
    switch (lugar) {
    case Lugar::UsuarioRechazado: return {{18456, usuario}};
    case Lugar::BaseRechazada:
        return {{4060, QStringLiteral("Cannot open database \"conta\" requested by the login. The login failed.")},
                {18456, usuario}};
    case Lugar::ContrasenaVencida:
        return {{18487, usuario + QStringLiteral(" Reason: The password of the account has expired.")}};
    case Lugar::ContrasenaACambiar:
        return {{18488, usuario + QStringLiteral(" Reason: The password of the account must be changed.")}};
    case Lugar::UsuarioDeshabilitado:
        return {{18470, usuario + QStringLiteral(" Reason: The account is disabled.")}};
    case Lugar::VictimaDeBloqueo:
        return {{1205, QStringLiteral("Transaction (Process ID 52) was deadlocked on lock resources with another "
                                      "process and has been chosen as the deadlock victim. Rerun the transaction.")}};
    default: return {};
    }
}

} // namespace

class TestAdoConnectionFailures : public PruebaConFreeTds {
    Q_OBJECT

private slots:
    void cleanup() { qunsetenv("CONCCUENTAS_ODBC_SQLSERVER"); }

    void eachFailureNamesTheServerInSpanish_data()
    {
        QTest::addColumn<int>("lugar");
        QTest::addColumn<QString>("estado");
        // %1 is the port, %2 the host; the driver's text follows the sentence on a line of its own.
        QTest::addColumn<QString>("frase");
        QTest::addColumn<QString>("delControlador");
        QTest::newRow("nothing listens on the port")
            << int(Lugar::PuertoSinEscucha) << "08001"
            << "El servidor %2 no aceptó la conexión en el puerto %1 (SQL Server no está en marcha allí, "
               "escucha en otro puerto o un cortafuegos lo impide): no se pudo conectar con la base de datos conta."
            << "Adaptive Server is unavailable or does not exist";
        QTest::newRow("nothing listens on port 1433 of a host named alone")
            << int(Lugar::PuertoDeSiempreSinEscucha) << "08001"
            << "El servidor %2 no aceptó la conexión en el puerto 1433 (SQL Server no está en marcha allí, "
               "escucha en otro puerto o un cortafuegos lo impide): no se pudo conectar con la base de datos conta."
            << "Adaptive Server is unavailable or does not exist";
        QTest::newRow("a listener that closes at once")
            << int(Lugar::CierraAlAceptar) << "08001"
            << "El servidor %2 cerró la conexión en el puerto %1 sin iniciar la sesión (puede que allí no "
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
               "registrado con ese nombre): no se pudo conectar con la base de datos conta del servidor %2,%1."
            << "Can't open lib 'SQL Server Native'";
        QTest::newRow("a named instance whose lookup gets no answer")
            << int(Lugar::InstanciaMuda) << "HYT00"
            << "El servidor 127.0.0.1 no dijo en 2 segundos el puerto de la instancia CONTA (la búsqueda de "
               "instancias, SQL Server Browser en el puerto UDP 1434, no contestó): no se pudo conectar con la base "
               "de datos conta."
            << "";
        QTest::newRow("a wrong user or password")
            << int(Lugar::UsuarioRechazado) << "08001"
            << "El servidor %2,%1 rechazó el inicio de sesión del usuario sa (el usuario no existe allí o la "
               "contraseña no es la suya): no se pudo conectar con la base de datos conta. Revise el usuario y la "
               "contraseña."
            << "Login failed for user 'sa'.";
        QTest::newRow("a database the user may not open")
            << int(Lugar::BaseRechazada) << "08001"
            << "El servidor %2,%1 no abrió la base de datos conta para el usuario sa (no existe allí, o el usuario no "
               "tiene permiso para abrirla): no se pudo conectar. Revise el nombre de la base de datos, o pida al "
               "administrador del servidor que le dé acceso."
            << "Cannot open database \"conta\" requested by the login.";
        QTest::newRow("an expired password")
            << int(Lugar::ContrasenaVencida) << "08001"
            << "La contraseña del usuario sa en el servidor %2,%1 venció: no se pudo conectar con la base de datos "
               "conta. Pida al administrador del servidor que la renueve."
            << "The password of the account has expired.";
        QTest::newRow("a password that must be changed")
            << int(Lugar::ContrasenaACambiar) << "08001"
            << "La contraseña del usuario sa en el servidor %2,%1 debe cambiarse antes de usarla: no se pudo conectar "
               "con la base de datos conta. Pida al administrador del servidor que la cambie."
            << "The password of the account must be changed.";
        QTest::newRow("a disabled login")
            << int(Lugar::UsuarioDeshabilitado) << "08001"
            << "El usuario sa está deshabilitado en el servidor %2,%1: no se pudo conectar con la base de datos "
               "conta. Pida al administrador del servidor que lo habilite."
            << "The account is disabled.";
        // Not a login's: the connection stays, and the operation's transaction is gone on the server.
        QTest::newRow("the victim of a deadlock")
            << int(Lugar::VictimaDeBloqueo) << "40001"
            << "El servidor detuvo esta operación para resolver un bloqueo mutuo con otra sesión que usaba los "
               "mismos datos, y la deshizo entera: no quedó nada grabado de ella. Puede repetirse."
            << "has been chosen as the deadlock victim";
    }

    void eachFailureNamesTheServerInSpanish()
    {
        QFETCH(int, lugar);
        QFETCH(QString, estado);
        QFETCH(QString, frase);
        QFETCH(QString, delControlador);
        std::unique_ptr<ServidorMudo> servidor;
        std::unique_ptr<TdsStandIn> standIn;
        int sinEscucha = -1;   // held, unlistened, for the test's while
        quint16 puerto = 0;
        QString host = QStringLiteral("127.0.0.1");
        QString direccion;
        const QString sentencia = QStringLiteral("UPDATE MV_CONCILIACION_CAB SET FECHAHASTA = '30/04/2026'");
        switch (Lugar(lugar)) {
        case Lugar::PuertoSinEscucha:
            puerto = PuertoSinEscucha();
            break;
        case Lugar::PuertoDeSiempreSinEscucha: {
            quint32 red = 0;
            sinEscucha = EnlazarEnDireccionPropia(SOCK_STREAM, 1433, &red, &host);
            if (sinEscucha < 0)
                QSKIP("no loopback address has port 1433 free: something listens on it on every address");
            direccion = host;
            break;
        }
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
        case Lugar::VictimaDeBloqueo:
            standIn = std::make_unique<TdsStandIn>();
            standIn->fail(sentencia, rechazo(Lugar(lugar)).first().first, rechazo(Lugar(lugar)).first().second);
            puerto = standIn->port();
            break;
        default:
            standIn = std::make_unique<TdsStandIn>();
            standIn->refuseLogins(rechazo(Lugar(lugar)));
            puerto = standIn->port();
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
            cn.BeginTrans();
            cn.Execute(sentencia);
        } catch (const Error& e) {
            dicho = e.Description;
            estadoDicho = e.SQLState;
        }
        if (sinEscucha >= 0)
            ::close(sinEscucha);
        const QStringList lineas = dicho.split(QStringLiteral("\r\n"));
        QCOMPARE(lineas.first(), QString(frase).replace(QStringLiteral("%1"), QString::number(puerto))
                                     .replace(QStringLiteral("%2"), host));
        if (delControlador.isEmpty()) {
            QCOMPARE(lineas.size(), 1);
        } else {
            QCOMPARE(lineas.size(), 2);
            QVERIFY2(lineas.last().contains(delControlador), qPrintable(lineas.last()));
        }
        QCOMPARE(estadoDicho, estado);
        QCOMPARE(cn.errors().Count(), 1);
        QCOMPARE(cn.errors().Item(0).Description, dicho);
        QCOMPARE(cn.errors().Item(0).Number, kErrOther);
        if (servidor)
            QVERIFY(servidor->aceptadas() >= 1);
        if (Lugar(lugar) == Lugar::VictimaDeBloqueo) {
            // The operation is given up as the program gives one up, and the connection goes on.
            cn.RollbackTrans();
            cn.Execute(QStringLiteral("UPDATE MV_CONCILIACION_CAB SET FECHAHASTA = '31/05/2026'"));
            QCOMPARE(cn.State(), int(adStateOpen));
            cn.Close();
        } else {
            QCOMPARE(cn.State(), int(adStateClosed));
            if (standIn)
                QCOMPARE(standIn->logins(), 0);
        }
        // A login given up goes on asking for the instance a while in the driver: nothing is left when it ends.
        QTRY_VERIFY_WITH_TIMEOUT(QSqlDatabase::connectionNames().isEmpty(), 60000);
    }

    // Told from the driver's text and the server's number, which the driver keeps for its last message only: a
    // failure none of those (a domain login the server does not trust, say) is told as a failure to connect,
    // naming where; a named instance the driver reached no port of, when the driver gave up before the login
    // time-out did; a refusal by a server that speaks Spanish, by its number, or for the database, by its text.
    void theDriversTextDecidesTheSentence_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("delControlador");
        QTest::addColumn<qint64>("nativo");
        QTest::addColumn<QString>("frase");
        const QString otro = QStringLiteral("[FreeTDS][SQL Server]Login failed. The login is from an untrusted domain "
                                            "and cannot be used with Integrated authentication.");
        QTest::newRow("a host and port")
            << "Provider=SQLOLEDB;Server=dbhost,1533;Database =conta;UId=sa;Pwd=x;" << otro << qint64(18452)
            << "No se pudo conectar con la base de datos conta en el servidor dbhost (puerto 1533).";
        QTest::newRow("a host alone, at the default port")
            << "Provider=SQLOLEDB;Server=dbhost;Database =conta;UId=sa;Pwd=x;" << otro << qint64(18452)
            << "No se pudo conectar con la base de datos conta en el servidor dbhost (puerto 1433).";
        QTest::newRow("a host after the protocol")
            << "Provider=SQLOLEDB;Server=tcp:dbhost;Database =conta;UId=sa;Pwd=x;" << otro << qint64(18452)
            << "No se pudo conectar con la base de datos conta en el servidor dbhost (puerto 1433).";
        QTest::newRow("a port key in another case")
            << "Provider=SQLOLEDB;Server=dbhost;Database =conta;UId=sa;Pwd=x; pORT = 1533 ;" << otro << qint64(18452)
            << "No se pudo conectar con la base de datos conta en el servidor dbhost (puerto 1533).";
        QTest::newRow("a named instance")
            << "Provider=SQLOLEDB;Server=dbhost\\CONTA;Database =conta;UId=sa;Pwd=x;" << otro << qint64(18452)
            << "No se pudo conectar con la base de datos conta en el servidor dbhost (instancia CONTA).";
        QTest::newRow("an Oracle data source")
            << "Provider=OraOLEDB.Oracle.1;Data Source=CONTA;User Id=sa;Password=x;" << otro << qint64(18452)
            << "No se pudo conectar con el origen de datos Oracle CONTA.";
        QTest::newRow("a named instance the driver reached no port of")
            << "Provider=SQLOLEDB;Server=dbhost\\CONTA;Database =conta;UId=sa;Pwd=x;"
            << "[FreeTDS][SQL Server]Unable to connect: Adaptive Server is unavailable or does not exist" << qint64(0)
            << "No se llegó a la instancia CONTA del servidor dbhost (la búsqueda de instancias, SQL Server Browser en "
               "el puerto UDP 1434, no dio su puerto, o la instancia no aceptó la conexión): no se pudo conectar con "
               "la base de datos conta.";
        QTest::newRow("a refused login in Spanish")
            << "Provider=SQLOLEDB;Server=dbhost;Database =conta;UId=contable;Pwd=x;"
            << "[FreeTDS][SQL Server]Error de inicio de sesión del usuario 'contable'." << qint64(18456)
            << "El servidor dbhost rechazó el inicio de sesión del usuario contable (el usuario no existe allí o la "
               "contraseña no es la suya): no se pudo conectar con la base de datos conta. Revise el usuario y la "
               "contraseña.";
        QTest::newRow("a refused database in Spanish")
            << "Provider=SQLOLEDB;Server=dbhost;Database =conta;UId=contable;Pwd=x;"
            << "[FreeTDS][SQL Server]No se puede abrir la base de datos \"conta\" solicitada por el inicio de sesión. "
               "Error de inicio de sesión. [FreeTDS][SQL Server]Error de inicio de sesión del usuario 'contable'."
            << qint64(18456)
            << "El servidor dbhost no abrió la base de datos conta para el usuario contable (no existe allí, o el "
               "usuario no tiene permiso para abrirla): no se pudo conectar. Revise el nombre de la base de datos, o "
               "pida al administrador del servidor que le dé acceso.";
    }

    void theDriversTextDecidesTheSentence()
    {
        QFETCH(QString, texto);
        QFETCH(QString, delControlador);
        QFETCH(qint64, nativo);
        QFETCH(QString, frase);
        OdbcLogin login;
        login.outcome = OdbcLogin::Failed;
        login.error = QSqlError(QStringLiteral("QODBC: Unable to connect"), delControlador, QSqlError::ConnectionError,
                                QString::number(nativo));
        const Error e = LoginFailure(login, ParseConnectionText(texto), QStringLiteral("FreeTDS"), 15,
                                     QStringLiteral("ODBC FreeTDS"));
        QCOMPARE(e.Description, frase + QStringLiteral("\r\n") + delControlador);
        QCOMPARE(e.NativeError, nativo);
        QCOMPARE(e.SQLState, QStringLiteral("08001"));
    }
};

QTEST_MAIN(TestAdoConnectionFailures)
#include "tst_ado_connection_failures.moc"
