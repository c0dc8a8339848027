#pragma once
// Qt's own texts in the suite's Spanish, whatever the station's language: the edit menu of a text field, the
// print, page and file dialogs, the print preview's tooltips. They come from Qt's Spanish catalogue, which the
// system's Qt translations install (Debian's qt6-translations-l10n). The application object loads it.

namespace ui {

// Loads the catalogue into the application (once); false, with a warning, when the system has none.
bool TextosDeQtEnCastellano();

} // namespace ui
