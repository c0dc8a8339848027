// Releasing lines: the unmarked rows chosen, the store's delete, the other side's link lists.

#include "PasoLiberar.h"

#include <QSet>
#include <algorithm>

namespace conciliacion {

PasoLiberar::PasoLiberar(ReconciliationStore& store, SesionConciliacion& sesion)
    : m_store(store)
    , m_sesion(sesion)
{
}

ResultadoLiberar PasoLiberar::Ejecutar(qint64 numero, Lado lado, OperadorPaso& operador,
                                       const std::function<bool(qsizetype)>& elegida)
{
    // The strip shows a whole percentage on whole pixels: a ten-thousandth of the list is finer than either, so a
    // walk over a million rows draws it at most ten thousand times instead of a million, and always at its end.
    constexpr qsizetype kPasosDeTira = 10000;
    qsizetype dibujado = -1;
    std::vector<qint64> ids;
    const WorkbenchRows& filas = m_sesion.Filas(lado);
    const qsizetype cantidad = qsizetype(filas.size());
    for (qsizetype i = 0; i < cantidad; ++i) {
        const WorkbenchRow& f = filas[size_t(i)];
        if (f.Checked)
            continue;
        if (!elegida || elegida(i))
            ids.push_back(f.ID);
        if (const qsizetype paso = ((i + 1) * kPasosDeTira + cantidad - 1) / cantidad; paso != dibujado) {
            dibujado = paso;
            operador.AvanceRecorrido(i + 1, cantidad);
        }
    }

    // One transaction: the lines, their link rows, and their IDs in the other side's link lists.
    ResultadoLiberar resultado;
    if (operador.Ejecutar([&] { resultado.estado = m_store.Liberar(numero, lado, ids); }) != Intento::Hecho
        || resultado.estado != Resultado::Hecho || ids.empty())
        return resultado;
    resultado.liberadas = ids;

    // The other list shows what the store wrote: the released lines are no longer named as partners.
    std::sort(ids.begin(), ids.end());
    m_sesion.QuitarDeVinculos(OtroLado(lado), ids);
    return resultado;
}

qsizetype PasoLiberar::SoloLoQueLaRecargaLista(qint64 numero, Lado lado, bool incluirConciliadas)
{
    if (incluirConciliadas || m_sesion.Cantidad(lado) == 0)
        return 0;
    // Both in ascending order: the session's IDs the stored ones pass over are those a reload leaves out.
    const std::vector<qint64> enLista = m_sesion.IdsAscendentes(lado);
    QSet<qint64> fuera;
    const auto dejarFuera = [&](qint64 id) {
        if (!m_sesion.Cambiada(lado, id))
            fuera.insert(id);
    };
    size_t k = 0;
    m_store.IdsSinConciliar(numero, lado, [&](const std::vector<qint64>& listados) {
        for (qint64 id : listados)
            for (; k < enLista.size() && enLista[k] <= id; ++k)
                if (enLista[k] != id)
                    dejarFuera(enLista[k]);
    });
    for (; k < enLista.size(); ++k)
        dejarFuera(enLista[k]);
    if (!fuera.isEmpty())
        m_sesion.Quitar(lado, fuera);
    return fuera.size();
}

} // namespace conciliacion
