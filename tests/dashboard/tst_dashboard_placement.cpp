// The dashboard opens whole on its screen, under a real window manager. For each screen size the operator met
// it on, the test starts a virtual X server of that size with a window manager (PantallaVirtual) and runs itself
// there as a second process: that one opens the dashboard on the demo company, whose long account names make the
// window grow past its design size, waits until the window manager has framed it and checks that the whole
// frame lies in the screen's room.

#include "TableroDePrueba.h"
#include "platform/ui/PantallaVirtual.h"

#include "platform/browser/WebBrowser.h"

#include <QApplication>
#include <QTest>

namespace {

// Set in the second process: the screen it runs on is the one to check.
const char kEnPantalla[] = "CONC_TABLERO_EN_PANTALLA";

} // namespace

// The second process: the dashboard on the screen it was started on.
class TstTableroEnPantalla : public TableroDePrueba {
    Q_OBJECT

    bool crearEmpresa() override { return empresa.crearDemo(); }

private slots:
    void enteraEnSuPantalla()
    {
        PantallaVirtual::VerificarEntera(*w);
        if (QTest::currentTestFailed())
            return;
        // It outgrew the size it had when the load placed it.
        QVERIFY2(w->width() > 792, qPrintable(PantallaVirtual::Texto(w->geometry())));
    }
};

int main(int argc, char* argv[])
{
    return PantallaVirtual::Main(argc, argv, kEnPantalla, {QSize(1600, 1000), QSize(1024, 768)}, [&] {
        web::WebBrowser::PrepararAplicacion();
        QApplication app(argc, argv);
        TstTableroEnPantalla t;
        return QTest::qExec(&t, argc, argv);
    });
}

#include "tst_dashboard_placement.moc"
