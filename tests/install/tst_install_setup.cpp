// scripts/setup's two judgements, fed what dpkg and the kernel would tell it: which packages count as installed
// (scripts/missing-packages on dpkg-query's lines, and a copy of setup itself with stand-ins for dpkg-query, apt-get
// and the wait), and the wait for another installation's lock before each apt-get (scripts/wait-for-apt, on a lock
// this test holds on a file of its own, as apt holds its own).

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString script(const char* nombre)
{
    return qEnvironmentVariable("CONC_SCRIPTS") + QLatin1Char('/') + QLatin1String(nombre);
}

bool escribir(const QString& ruta, const QByteArray& texto, bool ejecutable = false)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size())
        return false;
    f.close();
    return !ejecutable || f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

// This process's name as the system gives it (cut to 15 characters).
QString nombreDelProceso()
{
    QFile f(QStringLiteral("/proc/self/comm"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

QStringList lineas(const QByteArray& texto)
{
    return QString::fromUtf8(texto).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A write lock on a file, as apt and dpkg hold theirs (fcntl), for as long as this object lives.
class Cerrojo {
public:
    explicit Cerrojo(const QString& ruta) : m_fd(::open(QFile::encodeName(ruta).constData(), O_RDWR | O_CLOEXEC))
    {
        struct flock cierre = {};
        cierre.l_type = F_WRLCK;
        cierre.l_whence = SEEK_SET;
        m_tomado = m_fd >= 0 && ::fcntl(m_fd, F_SETLK, &cierre) == 0;
    }
    ~Cerrojo() { Soltar(); }
    Cerrojo(const Cerrojo&) = delete;
    Cerrojo& operator=(const Cerrojo&) = delete;

    bool tomado() const { return m_tomado; }
    void Soltar()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
    bool m_tomado = false;
};

} // namespace

class TstInstallSetup : public QObject {
    Q_OBJECT

private slots:
    // What dpkg says of each package (its wanted state, error flag and state), and which of them are missing.
    void missingPackages_data()
    {
        QTest::addColumn<QString>("dpkg");
        QTest::addColumn<QStringList>("pedidos");
        QTest::addColumn<QStringList>("faltan");
        const QStringList a{QStringLiteral("a")};
        QTest::newRow("installed") << "a install ok installed" << a << QStringList();
        QTest::newRow("triggers pending") << "a install ok triggers-pending" << a << QStringList();
        QTest::newRow("triggers awaited") << "a install ok triggers-awaited" << a << QStringList();
        QTest::newRow("held") << "a hold ok installed" << a << QStringList();
        QTest::newRow("selected for removal, still installed") << "a deinstall ok installed" << a << QStringList();
        QTest::newRow("unpacked, not configured") << "a install ok unpacked" << a << a;
        QTest::newRow("half-configured") << "a install ok half-configured" << a << a;
        QTest::newRow("half-installed") << "a install ok half-installed" << a << a;
        QTest::newRow("to be reinstalled") << "a install reinstreq half-installed" << a << a;
        QTest::newRow("its configuration files only") << "a deinstall ok config-files" << a << a;
        QTest::newRow("not installed") << "a unknown ok not-installed" << a << a;
        QTest::newRow("unknown to dpkg") << "" << a << a;
        QTest::newRow("two architectures, one installed")
            << "a install ok installed\na deinstall ok config-files" << a << QStringList();
        QTest::newRow("in the order asked")
            << "b install ok triggers-pending\nc install ok half-configured\ng++ install ok installed"
            << QStringList{"c", "g++", "a", "b", "d"} << QStringList{"c", "a", "d"};
    }
    void missingPackages()
    {
        QFETCH(QString, dpkg);
        QFETCH(QStringList, pedidos);
        QFETCH(QStringList, faltan);
        QProcess p;
        p.start(script("missing-packages"), pedidos);
        QVERIFY(p.waitForStarted(30000));
        p.write(dpkg.toUtf8() + (dpkg.isEmpty() ? "" : "\n"));
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(lineas(p.readAllStandardOutput()), faltan);
    }

    // scripts/setup as it runs, a copy beside the real scripts/missing-packages, with dpkg-query, apt-get and
    // scripts/wait-for-apt stood in for: every package of its list in the state the row gives (one of them,
    // openbox, perhaps in another). A package installed with triggers pending is no reason to run apt-get, as on a
    // machine still upgrading; one not configured yet is installed, alone. Each apt-get run waits first for
    // another installation's hold on apt's locks (the front end's, and the package lists' for the update).
    void setupInstallsOnlyWhatIsMissing_data()
    {
        QTest::addColumn<QString>("todos");
        QTest::addColumn<QString>("openbox");
        QTest::addColumn<QStringList>("instalados");   // what apt-get install is asked for; none: not run
        QTest::newRow("all installed") << "install ok installed" << "" << QStringList();
        QTest::newRow("all with triggers pending") << "install ok triggers-pending" << "" << QStringList();
        QTest::newRow("one half-configured") << "install ok triggers-pending" << "install ok half-configured"
                                             << QStringList{"openbox"};
        QTest::newRow("one unknown to dpkg") << "install ok installed" << "-" << QStringList{"openbox"};
    }
    void setupInstallsOnlyWhatIsMissing()
    {
        QFETCH(QString, todos);
        QFETCH(QString, openbox);
        QFETCH(QStringList, instalados);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("scripts")) && QDir(dir.path()).mkpath(QStringLiteral("bin")));
        const QString llamadas = dir.filePath(QStringLiteral("llamadas"));
        for (const char* copiado : {"setup", "missing-packages"})
            QVERIFY(QFile::copy(script(copiado), dir.filePath(QStringLiteral("scripts/") + QLatin1String(copiado))));
        // dpkg-query -W -f=... PACKAGE...: one line a package it knows ("-": it does not know it).
        QVERIFY(escribir(dir.filePath(QStringLiteral("bin/dpkg-query")),
                         QStringLiteral("#!/bin/sh\n"
                                        "for p in \"$@\"; do\n"
                                        "  case \"$p\" in -*) continue ;; esac\n"
                                        "  estado='%1'\n"
                                        "  if [ \"$p\" = openbox ] && [ -n '%2' ]; then estado='%2'; fi\n"
                                        "  if [ \"$estado\" = - ]; then echo \"no packages found matching $p\" >&2; "
                                        "continue; fi\n"
                                        "  echo \"$p $estado\"\n"
                                        "done\n")
                             .arg(todos, openbox)
                             .toUtf8(),
                         true));
        for (const QString& anota : {QStringLiteral("bin/apt-get"), QStringLiteral("scripts/wait-for-apt")})
            QVERIFY(escribir(dir.filePath(anota),
                             QStringLiteral("#!/bin/sh\necho \"${0##*/} $*\" >> '%1'\n").arg(llamadas).toUtf8(), true));
        QVERIFY(escribir(dir.filePath(QStringLiteral("bin/sudo")), "#!/bin/sh\nexec \"$@\"\n", true));
        QProcess setup;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("PATH"), dir.filePath(QStringLiteral("bin")) + QLatin1Char(':')
                                                  + entorno.value(QStringLiteral("PATH")));
        setup.setProcessEnvironment(entorno);
        setup.start(dir.filePath(QStringLiteral("scripts/setup")), {});
        QVERIFY(setup.waitForFinished(120000));
        const QString dicho = QString::fromUtf8(setup.readAllStandardOutput() + setup.readAllStandardError());
        QCOMPARE(setup.exitStatus(), QProcess::NormalExit);
        QVERIFY2(setup.exitCode() == 0, qPrintable(dicho));

        QFile f(llamadas);
        const QStringList hechas = f.open(QIODevice::ReadOnly) ? lineas(f.readAll()) : QStringList();
        if (instalados.isEmpty()) {
            QCOMPARE(hechas, QStringList());
            QCOMPARE(dicho, QString());
            return;
        }
        // A wait, the lists; a wait, the install of those packages alone.
        QCOMPARE(hechas.size(), 4);
        for (int i : {0, 2}) {
            const QStringList esperados = hechas[i].split(QLatin1Char(' '));
            QCOMPARE(esperados.value(0), QStringLiteral("wait-for-apt"));
            QVERIFY2(esperados.contains(QStringLiteral("/var/lib/dpkg/lock-frontend"))
                         && esperados.contains(QStringLiteral("/var/lib/apt/lists/lock")),
                     qPrintable(hechas[i]));
        }
        QVERIFY2(hechas[1].startsWith(QStringLiteral("apt-get "))
                     && hechas[1].split(QLatin1Char(' ')).contains(QStringLiteral("update")),
                 qPrintable(hechas[1]));
        const QStringList palabras = hechas[3].split(QLatin1Char(' '));
        const qsizetype install = palabras.indexOf(QStringLiteral("install"));
        QVERIFY2(palabras.value(0) == QStringLiteral("apt-get") && install >= 0, qPrintable(hechas[3]));
        QStringList paquetes;
        for (qsizetype i = install + 1; i < palabras.size(); ++i)
            if (!palabras[i].startsWith(QLatin1Char('-')))
                paquetes << palabras[i];
        QCOMPARE(paquetes, instalados);
        QVERIFY2(dicho.contains(QStringLiteral("setup: installing openbox")), qPrintable(dicho));
    }

    // Another process holds a lock on one of the files named: the wait says so, naming the file and the process,
    // and lasts until the lock is given back; then it says that the other installation has finished. A lock on a
    // file not named is none of its business, nor one on a named file that has since been removed, or replaced by
    // another of its name (the kernel still lists the lock, on a file no apt can open): it ends by itself, without
    // a word.
    void waitsWhileAnotherInstallationHoldsTheLock_data()
    {
        QTest::addColumn<QString>("cerrado");
        QTest::addColumn<QString>("luego");   // what becomes of the locked file: "", "removed", "replaced"
        QTest::newRow("a named file") << "lock" << "";
        QTest::newRow("another file") << "otro" << "";
        QTest::newRow("a named file, removed") << "lock" << "removed";
        QTest::newRow("a named file, replaced") << "lock" << "replaced";
    }
    void waitsWhileAnotherInstallationHoldsTheLock()
    {
        QFETCH(QString, cerrado);
        QFETCH(QString, luego);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const char* nombre : {"lock-frontend", "lock", "otro"})
            QVERIFY(escribir(dir.filePath(QLatin1String(nombre)), {}));
        const QString tomado = dir.filePath(cerrado);
        Cerrojo cerrojo(tomado);
        QVERIFY(cerrojo.tomado());
        if (!luego.isEmpty()) {
            QVERIFY(QFile::remove(tomado));
            if (luego == QLatin1String("replaced"))
                QVERIFY(escribir(tomado, {}));
        }

        QProcess espera;
        espera.start(script("wait-for-apt"), {dir.filePath(QStringLiteral("lock-frontend")),
                                              dir.filePath(QStringLiteral("lock")),
                                              dir.filePath(QStringLiteral("no existe"))});
        QVERIFY(espera.waitForStarted(30000));
        if (cerrado == QLatin1String("otro") || !luego.isEmpty()) {
            QVERIFY(espera.waitForFinished(60000));
            QCOMPARE(espera.exitStatus(), QProcess::NormalExit);
            QCOMPARE(espera.exitCode(), 0);
            QCOMPARE(espera.readAll(), QByteArray());
            return;
        }
        QByteArray dicho;
        const bool avisa = QTest::qWaitFor(
            [&] {
                dicho += espera.readAllStandardOutput();
                return dicho.contains('\n') || espera.state() == QProcess::NotRunning;
            },
            60000);
        QVERIFY2(avisa, dicho.constData());
        QCOMPARE(espera.state(), QProcess::Running);
        QCOMPARE(QString::fromUtf8(dicho).trimmed(),
                 QStringLiteral("setup: waiting for another installation to finish (%1 is held by %2, process %3) ...")
                     .arg(tomado, nombreDelProceso())
                     .arg(::getpid()));

        cerrojo.Soltar();
        QVERIFY(espera.waitForFinished(60000));
        QCOMPARE(espera.exitStatus(), QProcess::NormalExit);
        QCOMPARE(espera.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(espera.readAllStandardOutput()).trimmed(),
                 QStringLiteral("setup: the other installation has finished."));
    }
};

QTEST_GUILESS_MAIN(TstInstallSetup)
#include "tst_install_setup.moc"
