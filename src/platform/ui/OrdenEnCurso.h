#pragma once
// The command the operator is giving, while it runs, and what a failure inside it leaves undone: the suite's
// error dialog of a routine that fails under it is titled with the window and the command (LugarDelError.h)
// rather than with the routine's name, and says what was not done.
//
//     ui::OrdenEnCurso orden(ui::lugarEn(ventana, QStringLiteral("Grabar")));   // a command bar's key
//     ui::QuedaSinHacer aviso(QStringLiteral("La conciliación no se grabó."));
//     ui::Routine r(QStringLiteral("ACTUALIZAR DATOS"));                      // its failures say so
//
// The program's application object opens one for every key and click it delivers (the receiver's window and,
// for a button or a menu entry, its command); a command bar opens one for the button its key stands for.

#include "LugarDelError.h"

#include <QString>
#include <optional>

namespace ui {

class OrdenEnCurso {
public:
    explicit OrdenEnCurso(LugarDelError lugar);
    ~OrdenEnCurso();
    OrdenEnCurso(const OrdenEnCurso&) = delete;
    OrdenEnCurso& operator=(const OrdenEnCurso&) = delete;

    // Where a failure happens now: in the window of the latest, the first command given there that is still
    // running (the one the operator gave: a command it runs in turn, as a finalize runs the save, is part of
    // it; a command of a dialog it opened is the dialog's); the window alone when none names a command; nothing
    // when no command or window is under way.
    static std::optional<LugarDelError> Lugar();
};

// What stays undone when a failure ends what was being done, in the operator's words ("La conciliación no se
// grabó."), opened just before the routine whose failure it speaks of (or before a TratarError asked directly).
// A failure of a routine that began inside it is that routine's own, which the text is not about.
class QuedaSinHacer {
public:
    explicit QuedaSinHacer(QString texto);
    ~QuedaSinHacer();
    QuedaSinHacer(const QuedaSinHacer&) = delete;
    QuedaSinHacer& operator=(const QuedaSinHacer&) = delete;

    // The text for the failure now being asked about; "" when none speaks of it.
    static QString Texto();
};

// Held by a routine while one of its steps runs (Routine.cpp), so that QuedaSinHacer tells the failures of
// routines that began inside it from its own.
class PasoDeRutina {
public:
    PasoDeRutina();
    ~PasoDeRutina();
    PasoDeRutina(const PasoDeRutina&) = delete;
    PasoDeRutina& operator=(const PasoDeRutina&) = delete;
};

} // namespace ui
