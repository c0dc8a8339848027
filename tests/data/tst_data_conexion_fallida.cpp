// A SQL Server connection that fails at once, as the operator reads it in the retry question of the start-up
// road: what failed, in Spanish, naming the server with its port and the database, then the driver's text on a
// line of its own; declining the question leaves the program without a connection. Loopback only: a port where
// nothing listens, a listener that closes at once, a driver name unixODBC cannot load.

#include "data/DB_Dll.h"
#include "platform/ado/EscuchaLocal.h"
#include "platform/ado/PruebaConFreeTds.h"
#include "platform/ado/ServidorMudo.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

class TstConexionFallida : public PruebaConFreeTds {
    Q_OBJECT

private slots:
    void cleanup() { qunsetenv("CONCCUENTAS_ODBC_SQLSERVER"); }

    void theRetryQuestionSaysWhatFailed_data()
    {
        QTest::addColumn<bool>("escucha");
        QTest::addColumn<QByteArray>("controlador");
        QTest::addColumn<QString>("frase");   // %1: the port
        QTest::addColumn<QString>("delControlador");
        QTest::newRow("nothing listens")
            << false << QByteArray() << "El servidor 127.0.0.1 no aceptó la conexión en el puerto %1"
            << "[FreeTDS][SQL Server]Unable to connect: Adaptive Server is unavailable or does not exist";
        QTest::newRow("closed at once")
            << true << QByteArray() << "El servidor 127.0.0.1 cerró la conexión en el puerto %1 sin iniciar la sesión"
            << "[FreeTDS][SQL Server]Adaptive Server connection failed";
        QTest::newRow("a driver that cannot be loaded")
            << false << QByteArray("SQL Server Native") << "No se pudo cargar el controlador ODBC \"SQL Server Native\""
            << "[unixODBC][Driver Manager]Can't open lib 'SQL Server Native' : file not found";
    }

    void theRetryQuestionSaysWhatFailed()
    {
        QFETCH(bool, escucha);
        QFETCH(QByteArray, controlador);
        QFETCH(QString, frase);
        QFETCH(QString, delControlador);
        if (!controlador.isEmpty())
            qputenv("CONCCUENTAS_ODBC_SQLSERVER", controlador);
        std::unique_ptr<ServidorMudo> servidor;
        if (escucha)
            servidor = std::make_unique<ServidorMudo>(ServidorMudo::CerrarAlAceptar);
        const quint16 puerto = servidor ? servidor->puerto() : PuertoSinEscucha();
        QVERIFY(puerto != 0);

        ui::ScriptedDialogs d;
        d.expectMsgBox(ui::vbNo).withTitle(QStringLiteral(" Error de Conexion a Base de Datos"));
        DB_Dll db;
        db.gServidor = QStringLiteral("127.0.0.1,%1").arg(puerto);
        db.gDBName = QStringLiteral("conta");
        db.gUsuario = QStringLiteral("sa");
        db.OpenServerADODB(false, 3, QString(), true);

        QVERIFY(d.verifyDone());
        const QString pregunta = d.log().last().text;
        // The description is the sentence, naming the database and the server's port, then the driver's line.
        const qsizetype desde = pregunta.indexOf(QStringLiteral("Descripcion: ")) + 13;
        const qsizetype hasta = pregunta.indexOf(QStringLiteral("\rCodigo Nativo: "));
        QVERIFY2(desde >= 13 && hasta > desde, qPrintable(pregunta));
        const QStringList descripcion = pregunta.mid(desde, hasta - desde).split(QStringLiteral("\r\n"));
        QCOMPARE(descripcion.size(), 2);
        QVERIFY2(descripcion.first().startsWith(QString(frase).replace(QStringLiteral("%1"), QString::number(puerto))),
                 qPrintable(descripcion.first()));
        QVERIFY2(descripcion.first().contains(QString::number(puerto)), qPrintable(descripcion.first()));
        QVERIFY2(descripcion.first().contains(QStringLiteral("base de datos conta")), qPrintable(descripcion.first()));
        QVERIFY2(descripcion.last().contains(delControlador), qPrintable(descripcion.last()));
        QVERIFY2(pregunta.endsWith(QStringLiteral(" - Desea Intentarlo Nuevamente??? ")), qPrintable(pregunta));
        QVERIFY(!db.gOpenFlag);
        QCOMPARE(db.gCnn.State(), int(ado::adStateClosed));
    }
};

QTEST_MAIN(TstConexionFallida)
#include "tst_data_conexion_fallida.moc"
