// The commands under way and what a failure leaves undone, kept as stacks of the scopes that are open.

#include "OrdenEnCurso.h"

#include <QList>

namespace ui {

namespace {

QList<LugarDelError>& ordenes()
{
    static QList<LugarDelError> pila;
    return pila;
}

// A text of QuedaSinHacer, with the routine steps that were running when it was opened.
struct TextoSinHacer {
    QString texto;
    int pasos = 0;
};

QList<TextoSinHacer>& sinHacer()
{
    static QList<TextoSinHacer> pila;
    return pila;
}

int g_pasos = 0;   // routine steps running, one inside another

} // namespace

OrdenEnCurso::OrdenEnCurso(LugarDelError lugar)
{
    ordenes().append(std::move(lugar));
}

OrdenEnCurso::~OrdenEnCurso()
{
    ordenes().removeLast();
}

std::optional<LugarDelError> OrdenEnCurso::Lugar()
{
    // The commands given in the window of the latest, back to where a command of another window (the one
    // that opened this window as a dialog, say) began: the first of them is the operator's.
    const QList<LugarDelError>& pila = ordenes();
    if (pila.isEmpty())
        return std::nullopt;
    const QString ventana = pila.last().ventana;
    std::optional<LugarDelError> lugar = pila.last();
    for (qsizetype i = pila.size() - 1; i >= 0 && pila.at(i).ventana == ventana; --i)
        if (!pila.at(i).orden.isEmpty())
            lugar = pila.at(i);
    if (lugar->ventana.isEmpty() && lugar->orden.isEmpty())
        return std::nullopt;
    return lugar;
}

QuedaSinHacer::QuedaSinHacer(QString texto)
{
    sinHacer().append({std::move(texto), g_pasos});
}

QuedaSinHacer::~QuedaSinHacer()
{
    sinHacer().removeLast();
}

QString QuedaSinHacer::Texto()
{
    // Only a text opened where the failing routine began speaks of it: with more steps running now, the failure
    // is of a routine that began inside one of them.
    if (sinHacer().isEmpty() || sinHacer().last().pasos != g_pasos)
        return {};
    return sinHacer().last().texto;
}

PasoDeRutina::PasoDeRutina()
{
    ++g_pasos;
}

PasoDeRutina::~PasoDeRutina()
{
    --g_pasos;
}

} // namespace ui
