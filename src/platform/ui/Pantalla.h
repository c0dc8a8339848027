#pragma once
// A program started where there is no display to show its windows ends with one line in Spanish on its error
// output and exit code 1, instead of Qt's English about reinstalling the application. The application object
// calls both around its construction:
//
//     QApplication(ExigirPantalla(argc, argv), argv)   then   PantallaAbierta();
//
// Before the application object is made, a station with no display named (neither DISPLAY nor WAYLAND_DISPLAY,
// and no platform of Qt's that needs none, such as offscreen) is told so at once. A display that is named but
// cannot be opened is told when Qt gives up on it: Qt's own messages about it are held back meanwhile, and
// given out as usual once the display is open.

namespace ui {

int& ExigirPantalla(int& argc, char** argv);
void PantallaAbierta();

} // namespace ui
