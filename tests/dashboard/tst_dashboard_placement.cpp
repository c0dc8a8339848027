// The dashboard opens whole on its screen, under a real window manager. For each screen size the operator met
// it on, the test starts a virtual X server of that size with a window manager (Xvfb and Openbox, which
// scripts/setup installs) and runs itself there as a second process: that one opens the dashboard on the demo
// company, whose long account names make the window grow past its design size, waits until the window manager
// has framed it and checks that the whole frame lies in the screen's room.

#include "TableroDePrueba.h"

#include "platform/browser/WebBrowser.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Set in the second process: the screen it runs on is the one to check.
const char kEnPantalla[] = "CONC_TABLERO_EN_PANTALLA";

QString rect(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What the second process said of its failures.
QString fallas(const QString& salida)
{
    QStringList lineas;
    for (const QString& linea : salida.split(QLatin1Char('\n')))
        if (linea.startsWith(QLatin1String("FAIL!")) || linea.trimmed().startsWith(QLatin1String("Loc:")))
            lineas << linea;
    return lineas.isEmpty() ? QStringLiteral("the second process ended without a test failure") : lineas.join(QLatin1Char('\n'));
}

// A virtual X server of one size with a window manager on it, both ended when it goes.
class PantallaVirtual {
public:
    explicit PantallaVirtual(const QSize& tamano)
    {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), m_carpeta.path());
        entorno.insert(QStringLiteral("XDG_CACHE_HOME"), m_carpeta.path());
        m_servidor.setProcessEnvironment(entorno);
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
        if (!QTest::qWaitFor([&] { return m_servidor.canReadLine() || m_servidor.state() == QProcess::NotRunning; },
                             120000)
            || !m_servidor.canReadLine()) {
            m_error = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(m_servidor.readAllStandardError());
            return;
        }
        m_display = QLatin1Char(':') + QString::fromLatin1(m_servidor.readLine().trimmed());
        // The window manager runs its start-up command once it manages the screen.
        const QString listo = m_carpeta.filePath(QStringLiteral("listo"));
        entorno.insert(QStringLiteral("DISPLAY"), m_display);
        m_gestor.setProcessEnvironment(entorno);
        m_gestor.setProcessChannelMode(QProcess::MergedChannels);
        m_gestor.start(QStringLiteral("openbox"),
                       {QStringLiteral("--sm-disable"), QStringLiteral("--startup"), QStringLiteral("touch ") + listo});
        if (!m_gestor.waitForStarted(30000)) {
            m_error = QStringLiteral("openbox did not start: ") + m_gestor.errorString();
            return;
        }
        if (!QTest::qWaitFor([&] { return QFile::exists(listo) || m_gestor.state() == QProcess::NotRunning; }, 120000)
            || !QFile::exists(listo))
            m_error = QStringLiteral("openbox is not managing the screen: ") + QString::fromLocal8Bit(m_gestor.readAll());
    }

    ~PantallaVirtual()
    {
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

    QString error() const { return m_error; }
    QString display() const { return m_display; }

private:
    QTemporaryDir m_carpeta;
    QProcess m_servidor;
    QProcess m_gestor;
    QString m_display;
    QString m_error;
};

} // namespace

// The second process: the dashboard on the screen it was started on.
class TstTableroEnPantalla : public TableroDePrueba {
    Q_OBJECT

    bool crearEmpresa() override { return empresa.crearDemo(); }

private slots:
    void enteraEnSuPantalla()
    {
        QVERIFY(QTest::qWaitForWindowExposed(w, 60000));
        // The frame is known once the window manager has framed the window.
        QTRY_VERIFY_WITH_TIMEOUT(w->frameGeometry().top() < w->geometry().top(), 60000);
        const QRect espacio = w->screen()->availableGeometry();
        // It outgrew the size it had when the load placed it.
        QVERIFY2(w->width() > 792, qPrintable(rect(w->geometry())));
        QVERIFY2(espacio.contains(w->frameGeometry()),
                 qPrintable(QStringLiteral("frame %1 on %2").arg(rect(w->frameGeometry()), rect(espacio))));
    }
};

// The test CTest runs: one screen of each size, each with the second process on it.
class TstTableroColocacion : public QObject {
    Q_OBJECT

private slots:
    void enteraEnLaPantalla_data()
    {
        QTest::addColumn<QSize>("pantalla");
        QTest::newRow("1600 x 1000") << QSize(1600, 1000);
        QTest::newRow("1024 x 768") << QSize(1024, 768);
    }
    void enteraEnLaPantalla()
    {
        QFETCH(QSize, pantalla);
        const PantallaVirtual x(pantalla);
        QVERIFY2(x.error().isEmpty(), qPrintable(x.error()));
        QProcess tablero;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("DISPLAY"), x.display());
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        entorno.insert(QString::fromLatin1(kEnPantalla), QStringLiteral("1"));
        tablero.setProcessEnvironment(entorno);
        tablero.setProcessChannelMode(QProcess::MergedChannels);
        tablero.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(tablero.waitForStarted(30000));
        const bool terminado = tablero.waitForFinished(480000);
        const QString salida = QString::fromLocal8Bit(tablero.readAll());
        const bool bien = terminado && tablero.exitStatus() == QProcess::NormalExit && tablero.exitCode() == 0;
        if (!bien)
            qInfo().noquote() << salida;
        QVERIFY2(bien, qPrintable(fallas(salida)));
    }
};

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsSet(kEnPantalla)) {
        web::WebBrowser::PrepararAplicacion();
        QApplication app(argc, argv);
        TstTableroEnPantalla t;
        return QTest::qExec(&t, argc, argv);
    }
    QCoreApplication app(argc, argv);
    TstTableroColocacion t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_dashboard_placement.moc"
