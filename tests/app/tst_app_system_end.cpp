// Both programs ended by the system: each is started for real, offscreen, on the demo company in a temporary
// home, and sent SIGTERM, SIGHUP or SIGINT once it has started. Each ends as its own close does: it exits by
// itself with code 0, the engine's journal is given back (nothing is left beside the company) and its run
// folders are gone; the dashboard is sent the signal once its first report is written, in a folder of its own.
// The same where the demo runs without a display, ended by Ctrl+C or by its terminal closing: the signal goes to
// the terminal's whole process group, and the program still closes on its virtual screen before the screen goes;
// or by a kill of the demo's own process, which passes the signal on. Started in the background of a script (Ctrl+C
// ignored from the start), the program keeps Ctrl+C ignored, and such a kill still ends it. And that road's own
// ends: the program ending by itself, the virtual screen not starting.

#include "schema/EmpresaTemporal.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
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

// The child of process `padre` that runs `ejecutable`; -1 when there is none.
qint64 hijoQueCorre(qint64 padre, const QString& ejecutable)
{
    const QString real = QFileInfo(ejecutable).canonicalFilePath();
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks and parentheses, the fields follow its last ')'.
        const QByteArray stat = f.readAll();
        const QList<QByteArray> campos = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (campos.value(1).toLongLong() == padre
            && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() == real)
            return pid.toLongLong();
    }
    return -1;
}

// Whether process `pid` ignores signal `senal`.
bool ignora(qint64 pid, int senal)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& linea : f.readAll().split('\n'))
        if (linea.startsWith("SigIgn:"))
            return (linea.mid(7).trimmed().toULongLong(nullptr, 16) >> (senal - 1)) & 1;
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

// Where the test sends the signal.
enum Destino {
    AlPrograma,        // the program, started by itself
    AlGrupoDeLaDemo,   // the demo's process group, as the terminal sends it
    ALaDemo,           // the demo's own process alone
    ALaDemoSinCtrlC,   // the same, the demo started with Ctrl+C ignored
};

class TstAppSystemEnd : public QObject {
    Q_OBJECT

private slots:
    // Each program sent each signal by itself; and started as scripts/demo starts it where no display is named
    // (through scripts/start, on a virtual screen of its own), in a process group of its own that is sent the
    // signal as a whole, as the terminal sends Ctrl+C (SIGINT) or its closing (SIGHUP) to its foreground group, or
    // whose first process alone, the demo's own, is sent SIGTERM (a kill of the pid of `scripts/demo &`). Started
    // with Ctrl+C ignored, as a non-interactive shell starts `scripts/demo &`, the program keeps it ignored, as a
    // command run in the background of a script does; otherwise it takes it. There the road ends with the
    // program's own 0 once the program has closed, and the virtual screen, with what it kept in the temporary
    // folder, is gone too.
    void endsAsItsCloseDoes_data()
    {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<int>("senal");
        QTest::addColumn<int>("destino");
        for (const char* programa : {"CONC_CONCCUENTAS", "CONC_TABLERO"}) {
            const QString p = QString::fromLatin1(programa);
            for (const auto& [nombre, senal] : {std::pair{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}})
                QTest::addRow("%s %s", programa, nombre) << p << senal << int(AlPrograma);
            QTest::addRow("%s in the demo, Ctrl+C", programa) << p << SIGINT << int(AlGrupoDeLaDemo);
            QTest::addRow("%s in the demo, terminal closed", programa) << p << SIGHUP << int(AlGrupoDeLaDemo);
            QTest::addRow("%s in the demo, its process killed", programa) << p << SIGTERM << int(ALaDemo);
            QTest::addRow("%s in the demo started with Ctrl+C ignored, its process killed", programa)
                << p << SIGTERM << int(ALaDemoSinCtrlC);
        }
    }
    void endsAsItsCloseDoes()
    {
        QFETCH(QString, programa);
        QFETCH(int, senal);
        QFETCH(int, destino);
        const bool enLaDemo = destino != AlPrograma;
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
            if (destino == ALaDemoSinCtrlC)
                proceso.setChildProcessModifier([] {
                    ::setpgid(0, 0);
                    ::signal(SIGINT, SIG_IGN);
                    ::signal(SIGQUIT, SIG_IGN);
                });
            else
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
        // The program itself, the demo's whole process group, or the demo's own process.
        const qint64 pid = proceso.processId();
        const pid_t grupo = enLaDemo ? -pid_t(pid) : pid_t(pid);
        const pid_t senalado = destino == AlGrupoDeLaDemo ? grupo : pid_t(pid);
        const qint64 delPrograma = enLaDemo ? -1 : pid;
        // Whatever fails below, nothing started here outlives the test (a virtual screen ends with its last client).
        const auto alFinal = qScopeGuard([&] {
            if (proceso.state() != QProcess::NotRunning) {
                ::kill(grupo, SIGKILL);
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
        if (enLaDemo) {
            const qint64 delDemo = hijoQueCorre(pid, ejecutable);
            QVERIFY(delDemo > 0);
            QCOMPARE(ignora(delDemo, SIGINT), destino == ALaDemoSinCtrlC);
        }

        QCOMPARE(::kill(senalado, senal), 0);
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

    // The demo's road without a display ends with what it runs, and leaves nothing in the temporary folder: a
    // program that ends by itself gives the road its own exit status (and ran with the virtual screen's display
    // and its cookie); a virtual screen that cannot start is said on the error output, and the road ends with 1
    // without running the program.
    void startEndsWithWhatItRuns_data()
    {
        QTest::addColumn<bool>("pantalla");
        QTest::newRow("the program ends by itself") << true;
        QTest::newRow("the virtual screen does not start") << false;
    }
    void startEndsWithWhatItRuns()
    {
        QFETCH(bool, pantalla);
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString temporal = carpeta.filePath(QStringLiteral("temp"));
        const QString bin = carpeta.filePath(QStringLiteral("bin"));
        const QString corrio = carpeta.filePath(QStringLiteral("corrio"));
        QVERIFY(QDir().mkpath(temporal) && QDir().mkpath(bin));
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            entorno.remove(QString::fromLatin1(v));
        entorno.insert(QStringLiteral("TMPDIR"), temporal);
        if (!pantalla) {
            // An X server that cannot open its screen: it says why and ends.
            QFile xvfb(QDir(bin).filePath(QStringLiteral("Xvfb")));
            QVERIFY(xvfb.open(QIODevice::WriteOnly));
            xvfb.write("#!/bin/sh\necho 'Fatal server error: no screens found' >&2\nexit 1\n");
            xvfb.close();
            QVERIFY(xvfb.setPermissions(xvfb.permissions() | QFile::ExeOwner));
            entorno.insert(QStringLiteral("PATH"), bin + QLatin1Char(':') + entorno.value(QStringLiteral("PATH")));
        }
        QProcess inicio;
        inicio.setProcessEnvironment(entorno);
        inicio.start(qEnvironmentVariable("CONC_START"),
                     {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                      QStringLiteral("touch '%1'; [ -n \"$DISPLAY\" ] && [ -s \"$XAUTHORITY\" ] && exit 3; exit 4")
                          .arg(corrio)});
        QVERIFY(inicio.waitForFinished(60000));
        const QString dicho = QString::fromLocal8Bit(inicio.readAllStandardError());
        QCOMPARE(inicio.exitStatus(), QProcess::NormalExit);
        QCOMPARE(inicio.exitCode(), pantalla ? 3 : 1);
        QCOMPARE(QFileInfo::exists(corrio), pantalla);
        if (!pantalla)
            QVERIFY2(dicho.contains(QStringLiteral("start: the virtual screen (Xvfb) did not start:\n"
                                                   "Fatal server error: no screens found")),
                     qPrintable(dicho));
        QCOMPARE(procesosQueNombran(temporal), QStringList());
        QCOMPARE(QDir(temporal).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
    }
};

QTEST_GUILESS_MAIN(TstAppSystemEnd)
#include "tst_app_system_end.moc"
