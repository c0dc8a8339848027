// The error dialog of a routine's failed step, titled with the operator's command and saying what was not done.

#include "DialogoDeError.h"

#include "OrdenEnCurso.h"

namespace ui {

namespace {

// The failure's description followed by what stays undone.
ErrorInfo ErrorConLoQueQuedaSinHacer(const ErrorInfo& error)
{
    ErrorInfo mostrado = error;
    const QString sinHacer = QuedaSinHacer::Texto();
    if (!sinHacer.isEmpty())
        mostrado.description += QStringLiteral("\r\n") + sinHacer;
    return mostrado;
}

} // namespace

int DialogoDeError(const ErrorInfo& error, const QString& rutina)
{
    const std::optional<LugarDelError> lugar = OrdenEnCurso::Lugar();
    return dialogs().ErrorDialog(ErrorConLoQueQuedaSinHacer(error), lugar ? lugar->titulo() : rutina);
}

} // namespace ui
