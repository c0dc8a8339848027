// Both programs ended by the system: each is started for real, offscreen, on the demo company in a temporary
// home, and sent SIGTERM, SIGHUP or SIGINT once it has started. Each ends as its own close does: it exits by
// itself with code 0, the engine's journal is given back (nothing is left beside the company) and its run
// folders are gone; the dashboard is sent the signal once its first report is written, in a folder of its own.
// The same where the demo runs without a display, ended by Ctrl+C or by its terminal closing: the signal goes to
// the terminal's whole process group, and the program still closes on its virtual screen before the screen goes.

#include "schema/EmpresaTemporal.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <csignal>
#include <unistd.h>

namespace {

struct Empresa : EmpresaTemporal {
    bool crear() { return escribirDemo(QString::fromLatin1(schema::kAdminUser)); }
};

// The run folders ("p<pid>-XXXXXX") of that process (of any, without one) anywhere below `temporal`.
QStringList carpetasDe(const QString& temporal, qint64 pid = -1)
{
    QStringList carpetas;
    const QRegularExpression nombre(pid < 0 ? QStringLiteral("^p\\d+-") : QStringLiteral("^p%1-").arg(pid));
    QDirIterator it(temporal, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        if (nombre.match(it.fileName()).hasMatch())
            carpetas << ruta;
    }
    return carpetas;
}

// A whole first report written by that process (by any, without one) in a run folder of its own.
bool informeEscrito(const QString& temporal, qint64 pid = -1)
{
    for (const QString& carpeta : carpetasDe(temporal, pid)) {
        QDirIterator it(carpeta, {QStringLiteral("BSC01.htm")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed().endsWith("</body></html>"))
                return true;
        }
    }
    return false;
}

// The processes whose command line names something below `carpeta`, each as its number and command line.
QStringList procesosQueNombran(const QString& carpeta)
{
    QStringList procesos;
    const QByteArray nombrada = QFile::encodeName(carpeta) + '/';
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
        QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QByteArray linea = f.readAll();
        if (linea.contains(nombrada))
            procesos << pid + QLatin1Char(' ') + QString::fromLocal8Bit(linea.replace('\0', ' '));
    }
    return procesos;
}

} // namespace

class TstAppSystemEnd : public QObject {
    Q_OBJECT

private slots:
    void endsAsItsCloseDoes_data()
    {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<int>("senal");
        for (const char* programa : {"CONC_CONCCUENTAS", "CONC_TABLERO"}) {
            for (const auto& [nombre, senal] : {std::pair{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}})
                QTest::addRow("%s %s", programa, nombre) << QString::fromLatin1(programa) << senal;
        }
    }
    void endsAsItsCloseDoes()
    {
        QFETCH(QString, programa);
        QFETCH(int, senal);
        const bool tablero = programa == QLatin1String("CONC_TABLERO");
        Empresa empresa;
        QVERIFY(empresa.crear());
        const QString temporal = empresa.carpeta.filePath(QStringLiteral("temp"));
        QVERIFY(QDir().mkpath(temporal));

        const QString diario = empresa.archivo + QStringLiteral("-wal");
        QVERIFY(!QFileInfo::exists(diario));

        QProcess proceso;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        entorno.insert(QStringLiteral("CONCCUENTAS_HOME"), empresa.carpeta.path());
        entorno.insert(QStringLiteral("TEMP"), temporal);
        proceso.setProcessEnvironment(entorno);
        proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proceso.start(qEnvironmentVariable(qPrintable(programa)), {empresa.lanzamiento});
        QVERIFY(proceso.waitForStarted(30000));
        const qint64 pid = proceso.processId();
        // Up: the company open (the engine's files beside it), and the dashboard's first report written. Each
        // program takes the signals before it opens the company.
        const bool arriba = QTest::qWaitFor(
            [&] {
                return proceso.state() == QProcess::Running && QFileInfo::exists(diario)
                       && (!tablero || informeEscrito(temporal, pid));
            },
            120000);
        if (!arriba) {
            proceso.kill();
            proceso.waitForFinished(30000);
        }
        QVERIFY(arriba);

        QCOMPARE(::kill(pid_t(pid), senal), 0);
        QVERIFY(proceso.waitForFinished(60000));
        QCOMPARE(proceso.exitStatus(), QProcess::NormalExit);
        QCOMPARE(proceso.exitCode(), 0);
        QVERIFY2(!QFileInfo::exists(diario), qPrintable(diario));
        QVERIFY(!QFileInfo::exists(empresa.archivo + QStringLiteral("-shm")));
        QCOMPARE(carpetasDe(temporal, pid), QStringList());
    }

    // scripts/demo with no display named starts the program through scripts/start, on a virtual screen of its
    // own. Ctrl+C in its terminal, or the terminal closing, signals the terminal's whole foreground process group:
    // here the road is started in a group of its own and the signal goes to all of it. The road ends with the
    // program's own 0, once the program has closed: nothing beside the company, its run folders gone, and gone
    // too the virtual screen and what it kept in the temporary folder.
    void endsAsItsCloseDoesOnTheDemosVirtualScreen_data()
    {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<int>("senal");
        for (const char* programa : {"CONC_CONCCUENTAS", "CONC_TABLERO"}) {
            QTest::addRow("%s Ctrl+C", programa) << QString::fromLatin1(programa) << SIGINT;
            QTest::addRow("%s terminal closed", programa) << QString::fromLatin1(programa) << SIGHUP;
        }
    }
    void endsAsItsCloseDoesOnTheDemosVirtualScreen()
    {
        QFETCH(QString, programa);
        QFETCH(int, senal);
        const bool tablero = programa == QLatin1String("CONC_TABLERO");
        Empresa empresa;
        QVERIFY(empresa.crear());
        const QString temporal = empresa.carpeta.filePath(QStringLiteral("temp"));
        QVERIFY(QDir().mkpath(temporal));
        const QString diario = empresa.archivo + QStringLiteral("-wal");
        // A session's own runtime folder, as a terminal's session has (Qt would make one in the temporary folder).
        const QString sesion = empresa.carpeta.filePath(QStringLiteral("sesion"));
        QVERIFY(QDir().mkpath(sesion));
        QVERIFY(QFile::setPermissions(sesion, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        QProcess camino;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
            entorno.remove(QString::fromLatin1(v));
        entorno.insert(QStringLiteral("CONCCUENTAS_HOME"), empresa.carpeta.path());
        entorno.insert(QStringLiteral("TEMP"), temporal);
        entorno.insert(QStringLiteral("TMPDIR"), temporal);
        entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), sesion);
        camino.setProcessEnvironment(entorno);
        camino.setProcessChannelMode(QProcess::ForwardedChannels);
        camino.setChildProcessModifier([] { ::setpgid(0, 0); });
        camino.start(qEnvironmentVariable("CONC_START"), {qEnvironmentVariable(qPrintable(programa)), empresa.lanzamiento});
        QVERIFY(camino.waitForStarted(30000));
        const pid_t grupo = pid_t(camino.processId());
        // Whatever fails below, nothing of the road outlives the test (the screen ends with its last client).
        const auto alFinal = qScopeGuard([&] {
            if (camino.state() != QProcess::NotRunning) {
                ::kill(-grupo, SIGKILL);
                camino.waitForFinished(30000);
            }
        });
        const bool arriba = QTest::qWaitFor(
            [&] {
                return camino.state() == QProcess::Running && QFileInfo::exists(diario)
                       && (!tablero || informeEscrito(temporal));
            },
            120000);
        QVERIFY(arriba);

        QCOMPARE(::kill(-grupo, senal), 0);
        QVERIFY(camino.waitForFinished(60000));
        QCOMPARE(camino.exitStatus(), QProcess::NormalExit);
        QCOMPARE(camino.exitCode(), 0);
        QCOMPARE(QDir(empresa.carpeta.path()).entryList({QStringLiteral("empresa.db*")}, QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("empresa.db")});
        QCOMPARE(carpetasDe(temporal), QStringList());
        QCOMPARE(procesosQueNombran(temporal), QStringList());
        // The program keeps its own folder there (conccuentas-<user>); nothing else may stay.
        QStringList quedan = QDir(temporal).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        quedan.removeIf([](const QString& nombre) { return nombre.startsWith(QLatin1String("conccuentas-")); });
        QVERIFY2(quedan.isEmpty(), qPrintable(quedan.join(QLatin1String(", "))));
    }
};

QTEST_GUILESS_MAIN(TstAppSystemEnd)
#include "tst_app_system_end.moc"
