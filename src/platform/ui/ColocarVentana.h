#pragma once
// A top-level window placed on its screen before it shows, by the rule of base/LugarDeVentana.h: at the size it
// asks for, or smaller where the screen's free room (less the window manager's frame) is smaller, with its frame
// centred in that room, so that it opens whole with its title bar on the screen.

#include "platform/ui/base/LugarDeVentana.h"

#include <QRect>
#include <QSize>

class QWidget;

namespace ui {

// The free room (pixels) of the window's screen, or of the main screen while the window has none: the screen
// less its panels.
QRect EspacioDeVentana(const QWidget& ventana);

// Sizes the window at `tamano`, held to its screen's room, and places its frame there.
void ColocarVentana(QWidget& ventana, const QSize& tamano);

} // namespace ui
