// A virtual X server with a window manager for the tests of where windows open, and the test CTest runs in such
// a test program: a screen of each size, with the program run again on it.

#include "PantallaVirtual.h"

#include <QCoreApplication>
#include <QFile>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace {

// What the second process said of its failures.
QString fallas(const QString& salida)
{
    // Keeps the lines QTest prints for a failed check: those that begin with "FAIL!" and their
    // "Loc:" lines. When there are none, it returns a fixed sentence instead, so that a failed
    // second process never reads as an empty string, which the caller takes for a pass.
    QStringList lineas;
    for (const QString& linea : salida.split(QLatin1Char('\n')))
        if (linea.startsWith(QLatin1String("FAIL!")) || linea.trimmed().startsWith(QLatin1String("Loc:")))
            lineas << linea;
    return lineas.isEmpty() ? QStringLiteral("the second process ended without a test failure")
                            : lineas.join(QLatin1Char('\n'));
}

} // namespace

// The test CTest runs: one screen of each size, each with the second process on it.
class ColocacionEnPantallas : public QObject {
    Q_OBJECT

public:
    // `marca` is kept as a bare pointer and must outlive the object; in Main it comes from the
    // caller, and the object lives only inside Main.
    ColocacionEnPantallas(const char* marca, const QList<QSize>& pantallas) : m_marca(marca), m_pantallas(pantallas) {}

private slots:
    // One data row for each size, named after it, so {QSize(800, 600)} gives the row "800 x 600".
    void enteraEnLaPantalla_data()
    {
        QTest::addColumn<QSize>("pantalla");
        for (const QSize& p : m_pantallas)
            QTest::newRow(qPrintable(QStringLiteral("%1 x %2").arg(p.width()).arg(p.height()))) << p;
    }
    void enteraEnLaPantalla()
    {
        QFETCH(QSize, pantalla);
        // Each row builds its own server and window manager and ends them when the row's scope
        // closes, so no two screens run at once.
        const PantallaVirtual x(pantalla);
        // When the screen could not be had, the row fails with that reason and the second process
        // is never run.
        QVERIFY2(x.error().isEmpty(), qPrintable(x.error()));
        const QString fallas = x.Correr(m_marca);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas));
    }

private:
    const char* m_marca;
    QList<QSize> m_pantallas;
};

PantallaVirtual::PantallaVirtual(const QSize& tamano)
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // The server and the window manager both get these variables, since the window manager's
    // environment is built from the same `entorno`, so they look for their configuration and cache
    // in the object's temporary folder.
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), m_carpeta.path());
    entorno.insert(QStringLiteral("XDG_CACHE_HOME"), m_carpeta.path());
    m_servidor.setProcessEnvironment(entorno);
    // With -displayfd 1 the display number comes on standard output. Standard error is kept apart
    // so that it alone is quoted when no number comes.
    m_servidor.setProcessChannelMode(QProcess::SeparateChannels);
    // The server picks a free display and writes its number once it takes connections.
    m_servidor.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("%1x%2x24").arg(tamano.width()).arg(tamano.height()), QStringLiteral("-nolisten"),
                      QStringLiteral("tcp")});
    if (!m_servidor.waitForStarted(30000)) {
        m_error = QStringLiteral("Xvfb did not start: ") + m_servidor.errorString();
        return;
    }
    // Waits up to 120 s for either a line or the server's end. The second test tells the two
    // apart: if the server ended without a line, that is an error.
    if (!QTest::qWaitFor([&] { return m_servidor.canReadLine() || m_servidor.state() == QProcess::NotRunning; },
                         120000)
        || !m_servidor.canReadLine()) {
        m_error = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(m_servidor.readAllStandardError());
        return;
    }
    // A line "99" becomes the display ":99".
    m_display = QLatin1Char(':') + QString::fromLatin1(m_servidor.readLine().trimmed());
    // The window manager runs its start-up command once it manages the screen.
    const QString listo = m_carpeta.filePath(QStringLiteral("listo"));
    // `entorno` still holds the XDG folders and now gains DISPLAY, so Openbox runs on this server.
    entorno.insert(QStringLiteral("DISPLAY"), m_display);
    m_gestor.setProcessEnvironment(entorno);
    m_gestor.setProcessChannelMode(QProcess::MergedChannels);
    // The start-up command creates the file `listo` once Openbox manages the screen. The
    // constructor waits for that file, not just for the process to start.
    m_gestor.start(QStringLiteral("openbox"),
                   {QStringLiteral("--sm-disable"), QStringLiteral("--startup"), QStringLiteral("touch ") + listo});
    if (!m_gestor.waitForStarted(30000)) {
        m_error = QStringLiteral("openbox did not start: ") + m_gestor.errorString();
        return;
    }
    // Same pattern as for the server: wait until the file appears or Openbox ends, then tell the
    // two cases apart.
    if (!QTest::qWaitFor([&] { return QFile::exists(listo) || m_gestor.state() == QProcess::NotRunning; }, 120000)
        || !QFile::exists(listo))
        m_error = QStringLiteral("openbox is not managing the screen: ") + QString::fromLocal8Bit(m_gestor.readAll());
}

PantallaVirtual::~PantallaVirtual()
{
    // Ends the window manager before the server it runs on. A process that is not running is
    // skipped, including one never started because the constructor returned early. If a process
    // ignores terminate for 10 s, it is killed.
    for (QProcess* p : {&m_gestor, &m_servidor}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        if (!p->waitForFinished(10000)) {
            p->kill();
            p->waitForFinished(10000);
        }
    }
}

QString PantallaVirtual::Correr(const char* marca) const
{
    QProcess programa;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("DISPLAY"), m_display);
    // Forces the xcb platform, so the second process draws on this X server even when the parent's
    // environment names another platform.
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Setting `marca` makes Main in the second process take the `enPantalla` branch.
    entorno.insert(QString::fromLatin1(marca), QStringLiteral("1"));
    programa.setProcessEnvironment(entorno);
    programa.setProcessChannelMode(QProcess::MergedChannels);
    // The same executable with no arguments, so the second process runs all its test functions.
    programa.start(QCoreApplication::applicationFilePath(), {});
    if (!programa.waitForStarted(30000))
        return QStringLiteral("the second process did not start: ") + programa.errorString();
    const bool terminado = programa.waitForFinished(480000);
    const QString salida = QString::fromLocal8Bit(programa.readAll());
    // A pass needs three things: the process ended within 480 s, it exited normally, and its exit
    // code was 0. A timeout counts as a failure.
    if (terminado && programa.exitStatus() == QProcess::NormalExit && programa.exitCode() == 0)
        return {};
    qInfo().noquote() << salida;
    return fallas(salida);
}

int PantallaVirtual::Main(int& argc, char** argv, const char* marca, const QList<QSize>& pantallas,
                          const std::function<int()>& enPantalla)
{
    // The second process returns before any application object is made here, because `enPantalla`
    // makes its own QApplication and a process may have only one.
    if (qEnvironmentVariableIsSet(marca))
        return enPantalla();
    // The first process needs no display, so a QCoreApplication is enough.
    QCoreApplication app(argc, argv);
    ColocacionEnPantallas t(marca, pantallas);
    return QTest::qExec(&t, argc, argv);
}

void PantallaVirtual::VerificarEntera(QWidget& ventana)
{
    QVERIFY(QTest::qWaitForWindowExposed(&ventana, 60000));
    // The frame is known once the window manager has framed the window.
    QTRY_VERIFY_WITH_TIMEOUT(ventana.frameGeometry().top() < ventana.geometry().top(), 60000);
    // availableGeometry leaves out panels, so a frame under a panel fails.
    const QRect espacio = ventana.screen()->availableGeometry();
    // A failure reads, for example, "frame 0,-5 810x630 on 0,0 800x600".
    QVERIFY2(espacio.contains(ventana.frameGeometry()),
             qPrintable(QStringLiteral("frame %1 on %2").arg(Texto(ventana.frameGeometry()), Texto(espacio))));
}

QString PantallaVirtual::Texto(const QRect& r)
{
    // QRect(10, 20, 300, 200) gives "10,20 300x200".
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

#include "PantallaVirtual.moc"
