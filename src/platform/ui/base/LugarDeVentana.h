#pragma once
// Where a top-level window opens on its screen, without widgets: its size held to the screen's free room less
// the window manager's frame, and its frame centred there, so that the window is whole on the screen and its
// title bar within reach. Every window of the programs that places itself goes by this one rule (the widget side
// is ui::ColocarVentana).

#include <QPoint>
#include <QRect>
#include <QSize>

namespace ui {

// The room (pixels) the window manager's frame may add to the window: borders and title bar. The opening size
// leaves it free on the screen.
inline constexpr QSize kMarcoVentana{16, 64};

// The largest window (pixels, without its frame) that the screen's room `espacio` holds whole with the frame's
// room `marco`.
QSize SitioDeVentana(const QRect& espacio, const QSize& marco = kMarcoVentana);

// Where the window opens, once it has its size (pixels): the top left corner of its frame, the window `ventana`
// plus the frame's room `marco`, centred in the screen's room `espacio`, so that it is whole there; a frame
// larger than the room keeps its top left corner, with the title bar, in it.
QPoint LugarInicial(const QSize& ventana, const QSize& marco, const QRect& espacio);

} // namespace ui
