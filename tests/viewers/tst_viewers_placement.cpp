// A voucher window opens whole on its screen, title bar included, under a real window manager: on the small
// screens where it overran the screen (800 x 600, 1024 x 600) it is shrunk to the screen's room, and where there
// is room it keeps its design size. For each screen the test starts a virtual X server of that size with a window
// manager (PantallaVirtual) and runs itself there as a second process, which opens a voucher through the default
// window, as the workbench and the dashboard do, and another through a link of that window's page, a window of
// its own beside the first, and checks both frames.

#include "EmpresaVisores.h"
#include "NavegadorDePrueba.h"
#include "platform/ui/PantallaVirtual.h"

#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/base/LugarDeVentana.h"
#include "viewers/AperturaVisores.h"
#include "viewers/FrmBSC01CBTEDetalle.h"
#include "viewers/FrmBSC01RECIBODetalle.h"

#include <QApplication>
#include <QTest>

using namespace visores;

namespace {

// Set in the second process: the screen it runs on is the one to check.
const char kEnPantalla[] = "CONC_VISOR_EN_PANTALLA";

const QSize kTamanoDeDiseno(800, 600);

// The window is whole on its screen, and keeps its design size where the screen has room for it and its frame.
void enteraEnSuPantalla(QWidget* ventana)
{
    QVERIFY(ventana);
    PantallaVirtual::VerificarEntera(*ventana);
    if (QTest::currentTestFailed())
        return;
    const QSize sitio = ventana->screen()->availableGeometry().size() - ui::kMarcoVentana;
    if (sitio.width() >= kTamanoDeDiseno.width() && sitio.height() >= kTamanoDeDiseno.height())
        QCOMPARE(ventana->size(), kTamanoDeDiseno);
}

} // namespace

// The second process: the voucher windows on the screen it was started on.
class TstVisorEnPantalla : public QObject {
    Q_OBJECT

private:
    EmpresaVisores empresa;

private slots:
    void initTestCase() { QVERIFY(empresa.crear()); }

    void porLaVentanaPorDefecto()
    {
        ui::ScriptedDialogs sinPreguntas;
        enteraEnSuPantalla(MostrarComprobante(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000010"),
                                              QStringLiteral("A"), QString()));
        QVERIFY(sinPreguntas.verifyDone());
    }

    // The sale's page links the receipt that settles it: the operator's click opens the receipt in a window of its
    // own while the sale's stays on show.
    void comoEnlaceDeOtraVentana()
    {
        ui::ScriptedDialogs sinPreguntas;
        FrmBSC01CBTEDetalle& venta = frmBSC01CBTEDetalle();
        QSignalSpy completas(venta.wbExplorer, &web::WebBrowser::DownloadComplete);
        QCOMPARE(MostrarComprobante(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000010"),
                                    QStringLiteral("A"), QString()),
                 &venta);
        QVERIFY(cargada(completas));
        QVERIFY(visibles<FrmBSC01RECIBODetalle>().isEmpty());
        clicEnEnlace(venta, QStringLiteral("_TC_CB_"));
        QTRY_COMPARE_WITH_TIMEOUT(visibles<FrmBSC01RECIBODetalle>().size(), 1, 30000);
        enteraEnSuPantalla(visibles<FrmBSC01RECIBODetalle>().first());
        if (QTest::currentTestFailed())
            return;
        enteraEnSuPantalla(&venta);
        QVERIFY(sinPreguntas.verifyDone());
    }
};

int main(int argc, char* argv[])
{
    return PantallaVirtual::Main(argc, argv, kEnPantalla, {QSize(800, 600), QSize(1024, 600), QSize(1280, 1024)}, [&] {
        web::WebBrowser::PrepararAplicacion();
        QApplication app(argc, argv);
        TstVisorEnPantalla t;
        return QTest::qExec(&t, argc, argv);
    });
}

#include "tst_viewers_placement.moc"
