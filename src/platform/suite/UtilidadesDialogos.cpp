// The utility object's dialogs and window dressing, all through the operator-dialog interface.
#include "Utilidades.h"

#include "platform/ado/Error.h"
#include "platform/ui/DialogoDeError.h"
#include "platform/ui/Routine.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace suite {

int Utilidades::TratarError(const ui::ErrorInfo& error, const QString& rutina)
{
    // The dialog's own return value is handed back to the caller.
    return ui::DialogoDeError(error, rutina);
}

int Utilidades::TratarError(const ado::Error& error, const QString& rutina)
{
    // The ado error's number, description and source fill the ErrorInfo the dialog shows.
    return TratarError(ui::ErrorInfo{error.Number, error.Description, error.Source}, rutina);
}

int Utilidades::TratarError(const std::exception_ptr& error, const QString& rutina)
{
    // A null pointer still shows the dialog, with an empty ErrorInfo.
    if (!error)
        return TratarError(ui::ErrorInfo{}, rutina);
    try {
        // Rethrowing is what tells an ado::Error apart from other exceptions, which go through
        // errorInfoOf instead.
        std::rethrow_exception(error);
    } catch (const ado::Error& e) {
        return TratarError(e, rutina);
    } catch (...) {
        return TratarError(ui::errorInfoOf(error), rutina);
    }
}

std::optional<QString> Utilidades::SeleccionarFecha(const QString& actual)
{
    const QDate enCampo = QDate::fromString(actual.trimmed(), QStringLiteral("dd/MM/yyyy"));
    // Text that does not parse as dd/MM/yyyy opens the picker on today; a cancelled or invalid
    // choice returns nullopt.
    const std::optional<QDate> elegida = ui::dialogs().PickDate(enCampo.isValid() ? enCampo : QDate::currentDate());
    if (!elegida || !elegida->isValid())
        return std::nullopt;
    return elegida->toString(QStringLiteral("dd/MM/yyyy"));
}

void Utilidades::ConfigurarFormulario(QWidget* formulario, int /*opciones*/)
{
    // Only top-level windows not yet shown are moved; opciones is ignored.
    if (!formulario || !formulario->isWindow() || formulario->isVisible())
        return;
    QScreen* pantalla = formulario->screen() ? formulario->screen() : QGuiApplication::primaryScreen();
    if (!pantalla)
        return;
    // The form keeps its size and is centred in the usable area of its own screen, or of the
    // primary screen when it has none.
    formulario->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, formulario->size(),
                                                pantalla->availableGeometry()));
}

} // namespace suite
