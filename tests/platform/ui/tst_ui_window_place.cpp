// Where a window opens: its frame (the window and the room its frame may take) whole in the screen's room and
// centred there, on the screen sizes the windows were seen to overrun, also a second screen right of the first
// and a room below a panel; a frame larger than the room keeps its title bar in it. A window asks for its design
// size and gets it where the room allows, less where it does not: a real window on the test's screen.

#include "platform/ui/ColocarVentana.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdlib>

namespace {

QString rect(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The frame is whole in the room and centred there (to a pixel, for an odd remainder).
void enteroYCentrado(const QRect& marco, const QRect& espacio)
{
    QVERIFY2(espacio.contains(marco), qPrintable(rect(marco) + QStringLiteral(" in ") + rect(espacio)));
    QVERIFY(std::abs((marco.left() - espacio.left()) - (espacio.right() - marco.right())) <= 1);
    QVERIFY(std::abs((marco.top() - espacio.top()) - (espacio.bottom() - marco.bottom())) <= 1);
}

} // namespace

class TstUiWindowPlace : public QObject {
    Q_OBJECT

private slots:
    void lugarInicial_data()
    {
        QTest::addColumn<QSize>("ventana");
        QTest::addColumn<QRect>("espacio");
        QTest::newRow("1600 x 1000") << QSize(1325, 920) << QRect(0, 0, 1600, 1000);
        QTest::newRow("1024 x 768") << QSize(1008, 704) << QRect(0, 0, 1024, 768);
        QTest::newRow("design size") << QSize(792, 550) << QRect(0, 0, 1024, 768);
        QTest::newRow("second screen, 1024 x 768") << QSize(1008, 704) << QRect(1600, 0, 1024, 768);
        QTest::newRow("below a panel") << QSize(1325, 900) << QRect(0, 30, 1600, 970);
        QTest::newRow("larger than the room") << QSize(1200, 900) << QRect(1600, 40, 1024, 728);
    }
    void lugarInicial()
    {
        QFETCH(QSize, ventana);
        QFETCH(QRect, espacio);
        const QRect marco(ui::LugarInicial(ventana, ui::kMarcoVentana, espacio), ventana + ui::kMarcoVentana);
        if (marco.width() > espacio.width() || marco.height() > espacio.height()) {
            QCOMPARE(marco.topLeft(), espacio.topLeft());
            return;
        }
        enteroYCentrado(marco, espacio);
    }

    // The largest window a room holds fills it exactly with its frame, on the screens a voucher window overran
    // (800 x 600, 1024 x 600) and others; a room smaller than the frame holds none.
    void sitioDeVentana_data()
    {
        QTest::addColumn<QRect>("espacio");
        QTest::newRow("800 x 600") << QRect(0, 0, 800, 600);
        QTest::newRow("1024 x 600") << QRect(0, 0, 1024, 600);
        QTest::newRow("1024 x 600 below a panel") << QRect(0, 28, 1024, 572);
        QTest::newRow("second screen, 800 x 600") << QRect(1920, 0, 800, 600);
        QTest::newRow("1600 x 1000") << QRect(0, 0, 1600, 1000);
        QTest::newRow("smaller than the frame") << QRect(0, 0, 10, 40);
    }
    void sitioDeVentana()
    {
        QFETCH(QRect, espacio);
        const QSize sitio = ui::SitioDeVentana(espacio);
        if (espacio.width() < ui::kMarcoVentana.width() || espacio.height() < ui::kMarcoVentana.height()) {
            QVERIFY(sitio.isEmpty());
            return;
        }
        const QRect marco(ui::LugarInicial(sitio, ui::kMarcoVentana, espacio), sitio + ui::kMarcoVentana);
        QCOMPARE(marco, espacio);
    }

    // A real window placed on the test's screen (800 x 800 offscreen): the voucher window's design size is wider
    // than the screen's room less the frame, and narrows to it; a larger one shrinks both ways; a smaller one keeps
    // its size; one that cannot shrink that far keeps its title bar on the screen. The frame is whole on the
    // screen, and centred, where it fits.
    void colocarVentana_data()
    {
        QTest::addColumn<QSize>("pedido");
        QTest::addColumn<QSize>("minimo");
        QTest::newRow("voucher window, 800 x 600") << QSize(800, 600) << QSize();
        QTest::newRow("larger both ways") << QSize(1200, 900) << QSize();
        QTest::newRow("smaller than the room") << QSize(400, 300) << QSize();
        QTest::newRow("cannot shrink to the room") << QSize(800, 600) << QSize(2000, 1500);
    }
    void colocarVentana()
    {
        QFETCH(QSize, pedido);
        QFETCH(QSize, minimo);
        QWidget ventana;
        if (minimo.isValid())
            ventana.setMinimumSize(minimo);
        const QRect espacio = ui::EspacioDeVentana(ventana);
        QCOMPARE(espacio, QGuiApplication::primaryScreen()->availableGeometry());
        ui::ColocarVentana(ventana, pedido);
        const QRect marco(ventana.pos(), ventana.size() + ui::kMarcoVentana);
        if (minimo.isValid()) {
            QCOMPARE(ventana.size(), minimo);
            QCOMPARE(marco.topLeft(), espacio.topLeft());
            return;
        }
        QCOMPARE(ventana.size(), pedido.boundedTo(espacio.size() - ui::kMarcoVentana));
        enteroYCentrado(marco, espacio);
    }
};

QTEST_MAIN(TstUiWindowPlace)
#include "tst_ui_window_place.moc"
