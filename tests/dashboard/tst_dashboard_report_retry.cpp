// The boxes of a report that cannot be written, answered as the operator answers them, on the demo company
// with the real writer and browser. Each box names the window and the command and says what each answer does,
// and each answer does it: Reintentar writes the whole report again (and asks again when that fails too),
// Abortar and Ignorar leave it unfinished. The report's folder made read-only while the window is open, then
// Actualizar; and a disk that fills while the report of an account is written, asked for in its field, in the
// tree, by a link, or in the popup (the file-size limit stands in for it). Root writes any folder, so the program runs as the unprivileged user.

#include "ProgramaSinPrivilegios.h"
#include "TableroDePrueba.h"

#include "dashboard/FrmBSC01PopUp.h"
#include "platform/browser/WebBrowser.h"
#include "platform/ui/Application.h"
#include "platform/ui/ModalesPorTeclas.h"
#include "report/ArchivoListado.h"
#include "report/EnlaceHTML.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using tablero::DescargarPopUp;
using tablero::PopUp;
using tablero::PopUpExiste;

namespace {

const QString kTextoDeLaCaja = QStringLiteral("El informe quedó sin terminar. Reintentar vuelve a escribirlo entero; "
                                              "Abortar o Ignorar lo dejan sin terminar y el tablero sigue.");

QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool cambiarModo(const QString& ruta, mode_t modo)
{
    return ::chmod(QFile::encodeName(ruta).constData(), modo) == 0;
}

// A page written to its end, as the writer ends one.
bool entera(const QString& ruta)
{
    return leer(ruta).endsWith("</body></html>\r\n");
}

// The largest file this program may write, lowered while it lives; the hard limit stays, so it can be raised
// back, as a disk that fills and is then given room.
class DiscoLleno {
public:
    explicit DiscoLleno(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_antes);
        const rlimit lleno{bytes, m_antes.rlim_max};
        m_lleno = ::setrlimit(RLIMIT_FSIZE, &lleno) == 0;
    }
    ~DiscoLleno() { DarLugar(); }
    bool lleno() const { return m_lleno; }
    void DarLugar()
    {
        if (std::exchange(m_lleno, false))
            ::setrlimit(RLIMIT_FSIZE, &m_antes);
    }

private:
    rlimit m_antes{};
    bool m_lleno = false;
};

} // namespace

class TstDashboardReportRetry : public TableroDePrueba {
    Q_OBJECT

public:
    // How the operator asks for an account's report: in the window, or in its popup by a popup link of the
    // window's page or by an account link of the popup's own page.
    enum class Pedido { Campo, Arbol, Enlace, EnlacePopup, EnlaceEnElPopup };
    Q_ENUM(Pedido)

private:

    // Bench lines enough for a report of the cash account past the limit below: each of its parts is larger.
    bool crearEmpresa() override
    {
        std::signal(SIGXFSZ, SIG_IGN);
        return empresa.crearDemo(3000);
    }

    void alAbrir() override { QTRY_VERIFY_WITH_TIMEOUT(libre(), 60000); }

    // The operator's answers to the boxes, one key each; `antes` runs just before the key of box `i`.
    static void responder(ModalesPorTeclas& modales, const QString& teclas, const std::function<void(int)>& antes)
    {
        for (int i = 0; i < teclas.size(); ++i) {
            const Qt::Key tecla = Qt::Key(teclas.at(i).unicode());
            modales.paso([i, tecla, antes](QWidget& caja) {
                antes(i);
                QTest::keyClick(ModalesPorTeclas::destino(caja), tecla);
            });
        }
    }

private slots:
    // The folder of the report made read-only, and its page with it, while the window is open; then Actualizar.
    void carpetaSoloLectura_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<bool>("devolverEscritura");   // the folder writable again before the first Reintentar
        QTest::newRow("Reintentar once the folder is writable again") << QStringLiteral("R") << true;
        QTest::newRow("Reintentar while it is still read-only, then Abortar") << QStringLiteral("RA") << false;
        QTest::newRow("Ignorar") << QStringLiteral("I") << false;
    }
    void carpetaSoloLectura()
    {
        QFETCH(QString, teclas);
        QFETCH(bool, devolverEscritura);
        QVERIFY(libre());
        const QString carpeta = w->CarpetaTemporal();
        const QString archivo = w->ArchivoInforme();
        // The page on show, marked, so that a page written anew is told from it.
        const QByteArray marcada = "<html><body>la pagina de antes</body></html>\r\n";
        {
            QFile f(archivo);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(marcada), qint64(marcada.size()));
        }
        QVERIFY(cambiarModo(archivo, 0444));
        QVERIFY(cambiarModo(carpeta, 0555));
        const auto devolver = [&] { return cambiarModo(carpeta, 0755) && cambiarModo(archivo, 0644); };
        // Writable again for the tests that follow, however this one ends.
        const auto alFinal = qScopeGuard([&] { devolver(); });
        ModalesPorTeclas modales;
        responder(modales, teclas, [&](int) {
            if (devolverEscritura)
                devolver();
        });
        QTest::mouseClick(w->CmdActualizar, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(libre(), 60000);
        QVERIFY2(modales.terminado(), qPrintable(modales.vistas().join(QLatin1Char('\n'))));
        QVERIFY(devolver());

        QCOMPARE(modales.titulos(), QStringList(teclas.size(), QStringLiteral("Tablero de Control - Actualizar")));
        for (const QString& vista : modales.vistas()) {
            QVERIFY2(vista.contains(QLatin1String("No se puede crear el archivo ") + archivo
                                    + QLatin1String(": este usuario no tiene permiso.")),
                     qPrintable(vista));
            QVERIFY2(vista.contains(kTextoDeLaCaja), qPrintable(vista));
        }
        const QString estado = w->StatusPanel1->text();
        if (devolverEscritura) {
            QVERIFY(entera(archivo));
            QVERIFY(leer(archivo).contains("Plan General de Cuentas"));
            QCOMPARE(w->wbExplorer->LocationURL(), QUrl::fromLocalFile(archivo).toString());
            QVERIFY(w->wbExplorer->UltimaCargaCorrecta());
            QCOMPARE(estado, QStringLiteral(" Listo ..."));
        } else {
            QCOMPARE(leer(archivo), marcada);
            QVERIFY2(estado.startsWith(QLatin1String(" Informe incompleto")), qPrintable(estado));
        }
    }

    // The disk fills while the report of an account is written, asked for by its code typed in its field, by a
    // click on it in the tree, by its link in the report on show, or in the popup (by the window's popup link or
    // by a link in the popup's page): the part cut short is removed and the box names the window asked in and the
    // account. Reintentar once there is room writes the whole report, in its parts, and shows it; with the disk
    // still full the box asks again, and Abortar leaves nothing to show.
    void discoLlenoDuranteElInforme_data()
    {
        QTest::addColumn<Pedido>("pedido");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<bool>("darLugar");   // room given before the first Reintentar
        QTest::newRow("the field, Reintentar once there is room") << Pedido::Campo << QStringLiteral("R") << true;
        QTest::newRow("the field, Reintentar with the disk still full, then Abortar")
            << Pedido::Campo << QStringLiteral("RA") << false;
        QTest::newRow("the tree, Reintentar once there is room") << Pedido::Arbol << QStringLiteral("R") << true;
        QTest::newRow("a link, Reintentar once there is room") << Pedido::Enlace << QStringLiteral("R") << true;
        QTest::newRow("a popup link, Reintentar once there is room")
            << Pedido::EnlacePopup << QStringLiteral("R") << true;
        QTest::newRow("a link in the popup, Reintentar once there is room")
            << Pedido::EnlaceEnElPopup << QStringLiteral("R") << true;
    }
    void discoLlenoDuranteElInforme()
    {
        QFETCH(Pedido, pedido);
        QFETCH(QString, teclas);
        QFETCH(bool, darLugar);
        QVERIFY(libre());
        if (!w->ChkIVA->isChecked())
            QTest::mouseClick(w->ChkIVA, Qt::LeftButton);
        w->OptTipoListado(1)->setChecked(true);
        const bool enElPopup = pedido == Pedido::EnlacePopup || pedido == Pedido::EnlaceEnElPopup;
        const auto cerrarPopup = qScopeGuard([] {
            if (PopUpExiste())
                DescargarPopUp();
        });
        if (pedido == Pedido::EnlaceEnElPopup) {
            // The popup open on another account's report, written while there is room.
            bool cancelar = false;
            w->wbExplorer_BeforeNavigate2(QUrl::fromLocalFile(w->CarpetaTemporal()).toString()
                                              + report::EnlaceCuentaPopup(QString::fromLatin1(schema::kBankAccount)),
                                          cancelar);
            QVERIFY(cancelar);
            QTRY_VERIFY_WITH_TIMEOUT(PopUpExiste() && PopUp().isVisible() && libre(), 60000);
        }
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QLineEdit* cuenta = w->Campo(QStringLiteral("cuenta"));
        QTreeWidgetItem* nodo = itemDeCuenta(QString::fromLatin1(schema::kCashAccount));
        QVERIFY(nodo);
        if (pedido == Pedido::Arbol) {
            w->TreeV->scrollToItem(nodo);
            QCoreApplication::processEvents();
        } else if (pedido == Pedido::Campo) {
            cuenta->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), cuenta);
            cuenta->setText(QString::fromLatin1(schema::kCashAccount));
        }

        DiscoLleno disco(1024 * 1024);
        QVERIFY(disco.lleno());
        ModalesPorTeclas modales;
        responder(modales, teclas, [&](int) {
            if (darLugar)
                disco.DarLugar();
        });
        switch (pedido) {
        case Pedido::Campo:
            QTest::keyClick(cuenta, Qt::Key_Return);
            break;
        case Pedido::Arbol:
            QTest::mouseClick(w->TreeV->viewport(), Qt::LeftButton, {}, w->TreeV->visualItemRect(nodo).center());
            break;
        case Pedido::Enlace:
        case Pedido::EnlacePopup:
        case Pedido::EnlaceEnElPopup: {
            // The page hands the link over; the window follows it once the navigation is refused.
            const QString cuenta = QString::fromLatin1(schema::kCashAccount);
            const QString enlace = QUrl::fromLocalFile(w->CarpetaTemporal()).toString()
                                   + (pedido == Pedido::EnlacePopup ? report::EnlaceCuentaPopup(cuenta)
                                                                    : report::EnlaceCuenta(cuenta));
            bool cancelar = false;
            if (pedido == Pedido::EnlaceEnElPopup)
                PopUp().wbExplorer_BeforeNavigate2(enlace, cancelar);
            else
                w->wbExplorer_BeforeNavigate2(enlace, cancelar);
            QVERIFY(cancelar);
            QCoreApplication::processEvents();
            break;
        }
        }
        QTRY_VERIFY_WITH_TIMEOUT(libre(), 60000);
        QVERIFY2(modales.terminado(), qPrintable(modales.vistas().join(QLatin1Char('\n'))));
        disco.DarLugar();
        // The popup names its page once it is asked for a report.
        const QString archivo = enElPopup ? PopUp().ArchivoPagina() : w->ArchivoInforme();

        const QString orden = (pedido == Pedido::EnlaceEnElPopup ? QStringLiteral("Detalle de cuenta")
                                                                  : QStringLiteral("Tablero de Control"))
                              + QStringLiteral(" - Cuenta ") + QString::fromLatin1(schema::kCashAccount);
        QCOMPARE(modales.titulos(), QStringList(teclas.size(), orden));
        for (const QString& vista : modales.vistas()) {
            QVERIFY2(vista.contains(QStringLiteral("tamaño máximo")), qPrintable(vista));
            QVERIFY2(vista.contains(kTextoDeLaCaja), qPrintable(vista));
        }
        if (enElPopup) {
            // The popup's report: in the popup, on show there.
            QVERIFY(darLugar);
            QVERIFY(entera(archivo));
            QVERIFY(entera(report::RutaDeParte(archivo, 2)));
            QVERIFY(leer(archivo).contains("Parte 1 de "));
            QVERIFY(PopUp().isVisible());
            QVERIFY(PopUp().wbExplorer->UltimaCargaCorrecta());
            QCOMPARE(PopUp().wbExplorer->LocationURL(), QUrl::fromLocalFile(archivo).toString());
            return;
        }
        QCOMPARE(w->FCuenta, QString::fromLatin1(schema::kCashAccount));
        const QString estado = w->StatusPanel1->text();
        if (darLugar) {
            const QString segunda = report::RutaDeParte(archivo, 2);
            QVERIFY(entera(archivo));
            QVERIFY(entera(segunda));
            QVERIFY(leer(archivo).contains("Parte 1 de "));
            QVERIFY(w->wbExplorer->UltimaCargaCorrecta());
            QCOMPARE(w->wbExplorer->LocationURL(), QUrl::fromLocalFile(archivo).toString());
            QCOMPARE(estado, QStringLiteral(" Listo ..."));
        } else {
            QVERIFY(!QFile::exists(archivo));
            QCOMPARE(estado, QStringLiteral(" Informe no mostrado: no se pudo escribir su primera parte."));
        }
    }
};

int main(int argc, char** argv)
{
    if (const std::optional<int> fin = ProgramaSinPrivilegios::Separar())
        return *fin;
    ui::Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstDashboardReportRetry tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_dashboard_report_retry.moc"
