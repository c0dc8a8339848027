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

// The demo company, with the folder the programs are given for their pages (TEMP) beside it.
struct Empresa : EmpresaTemporal {
    QString temporal;
    QString diario;   // the engine's journal beside the company

    bool crear()
    {
        if (!escribirDemo(QString::fromLatin1(schema::kAdminUser)))
            return false;
        temporal = carpeta.filePath(QStringLiteral("temp"));
        diario = archivo + QStringLiteral("-wal");
        return QDir().mkpath(temporal);
    }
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
    // Each program sent each signal by itself; and started as scripts/demo starts it where no display is named
    // (through scripts/start, on a virtual screen of its own), in a process group of its own that is sent the
    // signal as a whole, as the terminal sends Ctrl+C (SIGINT) or its closing (SIGHUP) to its foreground group.
    // There the road ends with the program's own 0 once the program has closed, and the virtual screen, with what
    // it kept in the temporary folder, is gone too.
    void endsAsItsCloseDoes_data()
    {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<int>("senal");
        QTest::addColumn<bool>("enLaDemo");
        for (const char* programa : {"CONC_CONCCUENTAS", "CONC_TABLERO"}) {
            for (const auto& [nombre, senal] : {std::pair{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}})
                QTest::addRow("%s %s", programa, nombre) << QString::fromLatin1(programa) << senal << false;
            QTest::addRow("%s in the demo, Ctrl+C", programa) << QString::fromLatin1(programa) << SIGINT << true;
            QTest::addRow("%s in the demo, terminal closed", programa) << QString::fromLatin1(programa) << SIGHUP
                                                                      << true;
        }
    }
    void endsAsItsCloseDoes()
    {
        QFETCH(QString, programa);
        QFETCH(int, senal);
        QFETCH(bool, enLaDemo);
        const bool tablero = programa == QLatin1String("CONC_TABLERO");
        Empresa empresa;
        QVERIFY(empresa.crear());
        const QString& temporal = empresa.temporal;
        const QString& diario = empresa.diario;
        QVERIFY(!QFileInfo::exists(diario));

        QProcess proceso;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("CONCCUENTAS_HOME"), empresa.carpeta.path());
        entorno.insert(QStringLiteral("TEMP"), temporal);
        if (enLaDemo) {
            for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
                entorno.remove(QString::fromLatin1(v));
            entorno.insert(QStringLiteral("TMPDIR"), temporal);
            // A session's own runtime folder, as a terminal's session has (Qt would make one in TMPDIR).
            const QString sesion = empresa.carpeta.filePath(QStringLiteral("sesion"));
            QVERIFY(QDir().mkpath(sesion));
            QVERIFY(QFile::setPermissions(sesion, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), sesion);
            proceso.setChildProcessModifier([] { ::setpgid(0, 0); });
        } else {
            entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        }
        proceso.setProcessEnvironment(entorno);
        proceso.setProcessChannelMode(QProcess::ForwardedChannels);
        const QString ejecutable = qEnvironmentVariable(qPrintable(programa));
        if (enLaDemo)
            proceso.start(qEnvironmentVariable("CONC_START"), {ejecutable, empresa.lanzamiento});
        else
            proceso.start(ejecutable, {empresa.lanzamiento});
        QVERIFY(proceso.waitForStarted(30000));
        // The program itself, or the demo's whole process group.
        const qint64 pid = proceso.processId();
        const pid_t destino = enLaDemo ? -pid_t(pid) : pid_t(pid);
        const qint64 delPrograma = enLaDemo ? -1 : pid;
        // Whatever fails below, nothing started here outlives the test (a virtual screen ends with its last client).
        const auto alFinal = qScopeGuard([&] {
            if (proceso.state() != QProcess::NotRunning) {
                ::kill(destino, SIGKILL);
                proceso.waitForFinished(30000);
            }
        });
        // Up: the company open (the engine's files beside it), and the dashboard's first report written. Each
        // program takes the signals before it opens the company.
        const bool arriba = QTest::qWaitFor(
            [&] {
                return proceso.state() == QProcess::Running && QFileInfo::exists(diario)
                       && (!tablero || informeEscrito(temporal, delPrograma));
            },
            120000);
        QVERIFY(arriba);

        QCOMPARE(::kill(destino, senal), 0);
        QVERIFY(proceso.waitForFinished(60000));
        QCOMPARE(proceso.exitStatus(), QProcess::NormalExit);
        QCOMPARE(proceso.exitCode(), 0);
        QVERIFY2(!QFileInfo::exists(diario), qPrintable(diario));
        QVERIFY(!QFileInfo::exists(empresa.archivo + QStringLiteral("-shm")));
        QCOMPARE(QDir(empresa.carpeta.path())
                     .entryList({QStringLiteral("empresa.db*")}, QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("empresa.db")});
        QCOMPARE(carpetasDe(temporal, delPrograma), QStringList());
        if (enLaDemo) {
            QCOMPARE(procesosQueNombran(temporal), QStringList());
            // The program keeps its own folder there (conccuentas-<user>); nothing else may stay.
            QStringList quedan =
                QDir(temporal).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            quedan.removeIf([](const QString& nombre) { return nombre.startsWith(QLatin1String("conccuentas-")); });
            QVERIFY2(quedan.isEmpty(), qPrintable(quedan.join(QLatin1String(", "))));
        }
    }
};

QTEST_GUILESS_MAIN(TstAppSystemEnd)
#include "tst_app_system_end.moc"
