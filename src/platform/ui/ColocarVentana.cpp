/*
 * Sizes a top-level window to the size asked for, held to its screen's free room, and centres its
 * frame in that room.
 */
#include "ColocarVentana.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

QRect EspacioDeVentana(const QWidget& ventana)
{
    const QScreen* pantalla = ventana.screen() ? ventana.screen() : QGuiApplication::primaryScreen();
    return pantalla ? pantalla->availableGeometry() : QRect();
}

void ColocarVentana(QWidget& ventana, const QSize& tamano)
{
    const QRect espacio = EspacioDeVentana(ventana);
    // With no screen at all the room is an empty rectangle, and the window only takes the size
    // asked for.
    if (espacio.isEmpty()) {
        ventana.resize(tamano);
        return;
    }
    ventana.resize(tamano.boundedTo(SitioDeVentana(espacio)));
    // move() places the frame of a top-level window.
    ventana.move(LugarInicial(ventana.size(), kMarcoVentana, espacio));
}

} // namespace ui
