/*
 * Rectangle arithmetic for sizing and centring a top-level window on its screen.
 */
#include "LugarDeVentana.h"

#include <algorithm>

namespace ui {

QSize SitioDeVentana(const QRect& espacio, const QSize& marco)
{
    return (espacio.size() - marco).expandedTo(QSize(0, 0));
}

QPoint LugarInicial(const QSize& ventana, const QSize& marco, const QRect& espacio)
{
    const QSize libre = espacio.size() - ventana - marco;
    // Room 1920x1080, window 1000x600, frame 16x64: free 904x416, offset (452,208); negative room
    // clamps to 0.
    return espacio.topLeft() + QPoint(std::max(0, libre.width() / 2), std::max(0, libre.height() / 2));
}

} // namespace ui
