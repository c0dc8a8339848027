/*
 * Holds the two sides' rows (a FilasLado each) with running totals of marked and unmarked amounts
 * and the IDs a save must write, and tells the registered observers before and after every
 * structural change and after rows change. Edits by outside functions run on the rows laid out in
 * list order: fingerprints taken before and after show which rows changed, and those are
 * resynchronised, totalled and recorded. Single edits go through Cambiar, then Anotar or
 * Sincronizar. Regroups and sorts become runs of positions applied by Reordenar. EstadosCambiados
 * gathers what a save writes, and OlvidarCambios clears it after the save.
 */
#include "SesionConciliacion.h"

#include "LinkList.h"
#include "WorkbenchGroups.h"
#include "WorkbenchRegroup.h"

#include <QHash>
#include <algorithm>
#include <numeric>

namespace conciliacion {

// `decimales` is the precision of the totals shown. Below 2, TotalesActuales adds the rows up
// again instead of rounding the running sums.
SesionConciliacion::SesionConciliacion(int decimales)
    : m_decimales(decimales)
{
}

void SesionConciliacion::AgregarObservador(ObservadorSesion* observador)
{
    // Observers are held as plain pointers and are not owned. Adding one twice makes it hear each
    // notice twice, and QuitarObservador removes every copy.
    m_observadores.push_back(observador);
}

void SesionConciliacion::QuitarObservador(ObservadorSesion* observador)
{
    m_observadores.erase(std::remove(m_observadores.begin(), m_observadores.end(), observador),
                         m_observadores.end());
}

// Observers hear a notice in the order they were added.
template <typename Fn>
void SesionConciliacion::Avisar(Fn&& fn)
{
    for (ObservadorSesion* o : m_observadores)
        fn(*o);
}

// ForeColor, SmallIcon, Checked and Grupo are compared by value. The row text, like the link list,
// is compared by its data pointer, so a rewritten text counts as a change even when it reads the
// same.
SesionConciliacion::Huella SesionConciliacion::HuellaDe(const WorkbenchRow& fila)
{
    // A link list is compared by identity: an untouched one keeps its data, an assigned one has other data.
    return {fila.ConciliadoCon.constData(), fila.ConciliadoCon.size(), fila.ForeColor, fila.SmallIcon,
            fila.Checked, fila.Grupo, fila.Orden.constData()};
}

// Going through EnOrden lays the rows out first, so entry i is the row at both position i and slot
// i from then on. Diferencias relies on this.
std::vector<SesionConciliacion::Huella> SesionConciliacion::Huellas(Lado lado) const
{
    const WorkbenchRows& filas = m_lados[indice(lado)].filas.EnOrden();
    std::vector<Huella> h;
    h.reserve(filas.size());
    for (const WorkbenchRow& f : filas)
        h.push_back(HuellaDe(f));
    return h;
}

// `a` is the fingerprint before, `d` the row now. Any difference resynchronises the slot's state.
// Only a flipped mark or a changed link list puts the ID among the rows to save; icon, colour,
// group or text changes do not. Example: an unmarked row of 100 that became marked takes 100 off
// sinMarcar and adds 100 to marcadas.
bool SesionConciliacion::Anotar(Lado lado, qsizetype lugar, const Huella& a)
{
    Lado_& l = m_lados[indice(lado)];
    const WorkbenchRow& f = l.filas.DeLugar(lugar);
    const Huella d = HuellaDe(f);
    if (a == d)
        return false;
    l.filas.Sincronizar(lugar);
    if (a.marcada != d.marcada) {
        const ado::Currency importe = f.ImporteMostrado();
        (a.marcada ? l.marcadas : l.sinMarcar) -= importe;
        (d.marcada ? l.marcadas : l.sinMarcar) += importe;
    }
    if (a.marcada != d.marcada || a.vinculo != d.vinculo || a.largoVinculo != d.largoVinculo)
        l.cambiadas.insert(f.ID);
    return true;
}

// `antes` must come from Huellas on the same side, with no row added or removed since. Otherwise
// `antes[p]` runs past its end. The changed positions come out ascending.
void SesionConciliacion::Diferencias(Lado lado, const std::vector<Huella>& antes)
{
    // Called right after the rows were handed out in list order: slots and positions agree.
    std::vector<qsizetype> cambiadas;
    for (qsizetype p = 0; p < Cantidad(lado); ++p)
        if (Anotar(lado, p, antes[size_t(p)]))
            cambiadas.push_back(p);
    if (!cambiadas.empty())
        Avisar([&](ObservadorSesion& o) { o.cambiadas(lado, cambiadas); });
}

// Rebuilds both totals from nothing by slot, since a sum does not depend on the list order.
void SesionConciliacion::Sumar(Lado lado)
{
    Lado_& l = m_lados[indice(lado)];
    l.marcadas = l.sinMarcar = ado::Currency();
    for (qsizetype lugar = 0; lugar < qsizetype(l.filas.size()); ++lugar) {
        const WorkbenchRow& f = l.filas.DeLugar(lugar);
        (f.Checked ? l.marcadas : l.sinMarcar) += f.ImporteMostrado();
    }
}

// Unsaved marks on the old rows are dropped with them, and the totals are rebuilt for the new
// rows.
void SesionConciliacion::Reemplazar(Lado lado, WorkbenchRows filas)
{
    Avisar([&](ObservadorSesion& o) { o.reemplazando(lado); });
    Lado_& l = m_lados[indice(lado)];
    l.filas = std::move(filas);
    l.cambiadas.clear();
    Sumar(lado);
    Avisar([&](ObservadorSesion& o) { o.reemplazadas(lado); });
}

// The new rows take positions desde to desde + count at the end. Observers learn that range before
// the rows exist. The totals grow row by row, and nothing is recorded to save.
void SesionConciliacion::Agregar(Lado lado, WorkbenchRows filas)
{
    if (filas.empty())
        return;
    Lado_& l = m_lados[indice(lado)];
    const qsizetype desde = qsizetype(l.filas.size());
    Avisar([&](ObservadorSesion& o) { o.agregando(lado, desde, qsizetype(filas.size())); });
    // No exact reserve: the rows arrive a block at a time, and reserving each block's exact new size would copy
    // the whole list again for every block (a load growing with the square of its size). push_back grows
    // geometrically.
    for (WorkbenchRow& f : filas) {
        (f.Checked ? l.marcadas : l.sinMarcar) += f.ImporteMostrado();
        l.filas.push_back(std::move(f));
    }
    Avisar([&](ObservadorSesion& o) { o.agregadas(lado); });
}

// `mas` is added to the current count, because reserve takes the room for all rows.
void SesionConciliacion::Reservar(Lado lado, size_t mas)
{
    FilasLado& filas = m_lados[indice(lado)].filas;
    filas.reserve(filas.size() + mas);
}

// Both are paid here so that the first search for new links and the first regroup do not wait for
// them.
void SesionConciliacion::CargaTerminada(Lado lado)
{
    FilasLado& filas = m_lados[indice(lado)].filas;
    filas.OrdenarIds();
    filas.PrepararOrden();
}

// Example: with rows 1, 2 and 4 of six to go, the run [4,5) is taken out first, then the scan
// skips 3 and takes [1,3). Each run is its own quitando/quitadas pair. Each removed row's amount
// leaves its total and its ID leaves the save set. When no listed row remains, the scan reaches 0
// and the loop stops.
void SesionConciliacion::Quitar(Lado lado, const QSet<qint64>& ids)
{
    Lado_& l = m_lados[indice(lado)];
    // Runs of rows, last first, so that earlier positions stay valid.
    qsizetype fin = qsizetype(l.filas.size());
    while (fin > 0) {
        while (fin > 0 && !ids.contains(l.filas.En(fin - 1).ID))
            --fin;
        qsizetype inicio = fin;
        while (inicio > 0 && ids.contains(l.filas.En(inicio - 1).ID))
            --inicio;
        if (inicio == fin)
            break;
        Avisar([&](ObservadorSesion& o) { o.quitando(lado, inicio, fin - inicio); });
        for (qsizetype p = inicio; p < fin; ++p) {
            const WorkbenchRow& f = l.filas.En(p);
            (f.Checked ? l.marcadas : l.sinMarcar) -= f.ImporteMostrado();
            l.cambiadas.remove(f.ID);
        }
        l.filas.Quitar(inicio, fin);
        Avisar([&](ObservadorSesion& o) { o.quitadas(lado); });
        fin = inicio;
    }
}

// Both sides are emptied through Reemplazar, so observers hear it and unsaved changes are dropped.
void SesionConciliacion::Vaciar()
{
    for (Lado lado : {Lado::Izquierda, Lado::Derecha})
        Reemplazar(lado, {});
}

// `ids` must be ascending for binary_search; PasoLiberar sorts before calling. Only slots whose
// state has the linked bit are read. Each element of the link list is parsed as a number, and
// every match is taken out of a copy. Rows whose copy came out equal are left untouched. Positions
// are sorted because slot order need not match list order.
void SesionConciliacion::QuitarDeVinculos(Lado lado, const std::vector<qint64>& ids)
{
    Lado_& l = m_lados[indice(lado)];
    std::vector<qsizetype> cambiadas;
    const std::vector<quint8>& estados = l.filas.Estados();
    for (qsizetype lugar = 0; lugar < qsizetype(estados.size()); ++lugar) {
        if (!(estados[size_t(lugar)] & FilasLado::kVinculada))
            continue;
        const WorkbenchRow& f = l.filas.DeLugar(lugar);
        QString vinculo = f.ConciliadoCon;
        RecorrerVinculo(f.ConciliadoCon, [&](QStringView elemento) {
            const qint64 id = elemento.toLongLong();
            if (std::binary_search(ids.begin(), ids.end(), id))
                vinculo = QuitarDeVinculo(vinculo, id);
        });
        if (vinculo == f.ConciliadoCon)
            continue;
        const Huella antes = HuellaDe(f);
        l.filas.Cambiar(lugar).ConciliadoCon = vinculo;
        if (Anotar(lado, lugar, antes))
            cambiadas.push_back(l.filas.Posicion(lugar));
    }
    std::sort(cambiadas.begin(), cambiadas.end());
    if (!cambiadas.empty())
        Avisar([&](ObservadorSesion& o) { o.cambiadas(lado, cambiadas); });
}

// The callback may change any field of the rows in list order, but it must leave their count as it
// was for Diferencias to index the fingerprints.
void SesionConciliacion::Modificar(Lado lado, const std::function<void(WorkbenchRows&)>& cambio)
{
    const std::vector<Huella> antes = Huellas(lado);
    cambio(m_lados[indice(lado)].filas.EnOrden());
    Diferencias(lado, antes);
}

// Both sides are fingerprinted before either is handed out, so the callback may change rows on
// either side.
void SesionConciliacion::ModificarAmbos(const std::function<void(WorkbenchRows&, WorkbenchRows&)>& cambio)
{
    const std::vector<Huella> antesI = Huellas(Lado::Izquierda);
    const std::vector<Huella> antesD = Huellas(Lado::Derecha);
    cambio(m_lados[0].filas.EnOrden(), m_lados[1].filas.EnOrden());
    Diferencias(Lado::Izquierda, antesI);
    Diferencias(Lado::Derecha, antesD);
}

// A position outside the list is ignored. The row is recorded as touched before the mark is
// compared, and an unchanged mark tells no observer.
void SesionConciliacion::CambiarMarca(Lado lado, qsizetype posicion, bool marcada)
{
    Lado_& l = m_lados[indice(lado)];
    if (posicion < 0 || posicion >= qsizetype(l.filas.size()))
        return;
    const qsizetype lugar = l.filas.Lugar(posicion);
    WorkbenchRow& f = l.filas.Cambiar(lugar);
    // The operator touched the row: it is written at the next save even when the mark comes back.
    l.cambiadas.insert(f.ID);
    if (f.Checked == marcada)
        return;
    const ado::Currency importe = f.ImporteMostrado();
    (f.Checked ? l.marcadas : l.sinMarcar) -= importe;
    f.Checked = marcada;
    (f.Checked ? l.marcadas : l.sinMarcar) += importe;
    l.filas.Sincronizar(lugar);
    Avisar([&](ObservadorSesion& o) { o.cambiadas(lado, {posicion}); });
}

// ResolverItemCheck may change rows on both sides; the fingerprints catch whatever it did.
void SesionConciliacion::ResolverMarca(Lado lado, qsizetype posicion, bool confirmado)
{
    ModificarAmbos([&](WorkbenchRows& izquierda, WorkbenchRows& derecha) {
        ResolverItemCheck(lado, izquierda, derecha, posicion, confirmado);
    });
}

void SesionConciliacion::MarcarSeleccion(Lado lado, const std::vector<qsizetype>& posiciones)
{
    Modificar(lado, [&](WorkbenchRows& filas) { conciliacion::MarcarSel(filas, posiciones); });
}

// The matcher gets both sides in list order, so the positions it reports are slots too. Its
// changes are not yet synchronised, so a state bit that disagrees with Checked means the mark
// flipped. Only then are the amounts moved and the ID recorded. Every reported slot is
// resynchronised.
ResultadoComparacion SesionConciliacion::Comparar(const OpcionesComparacion& opciones,
                                                  const AvanceComparacion& avance)
{
    // The matcher says which rows it changed: only those are recorded and told.
    FilasComparadas cambiadas;
    const ResultadoComparacion resultado = conciliacion::Comparar(
        m_lados[0].filas.EnOrden(), m_lados[1].filas.EnOrden(), opciones, avance, &cambiadas);
    for (Lado lado : {Lado::Izquierda, Lado::Derecha}) {
        Lado_& l = m_lados[indice(lado)];
        const std::vector<qsizetype>& posiciones = lado == Lado::Izquierda ? cambiadas.izquierda : cambiadas.derecha;
        // Room once for what may be recorded, rather than the set growing step by step over a long list.
        l.cambiadas.reserve(l.cambiadas.size() + qsizetype(posiciones.size()));
        for (qsizetype p : posiciones) {
            // The rows are in list order, so position and slot agree; the slot's state still holds the mark.
            const WorkbenchRow& f = l.filas.DeLugar(p);
            if (bool(l.filas.Estado(p) & FilasLado::kMarcada) != f.Checked) {
                const ado::Currency importe = f.ImporteMostrado();
                (f.Checked ? l.sinMarcar : l.marcadas) -= importe;
                (f.Checked ? l.marcadas : l.sinMarcar) += importe;
                l.cambiadas.insert(f.ID);
            }
            l.filas.Sincronizar(p);
        }
        if (!posiciones.empty())
            Avisar([&](ObservadorSesion& o) { o.cambiadas(lado, posiciones); });
    }
    return resultado;
}

// Runs that move nothing end here, and no observer is told.
void SesionConciliacion::Reordenar(Lado lado, const Tramos& tramos)
{
    if (SinMover(tramos))
        return;
    Avisar([&](ObservadorSesion& o) { o.reordenando(lado); });
    m_lados[indice(lado)].filas.Permutar(tramos);
    Avisar([&](ObservadorSesion& o) { o.reordenadas(lado, tramos); });
}

// Icon changes are told first, with positions in the order before the regroup. Each side is then
// reordered, and the side is flagged as in regroup order even when nothing moved, so that a later
// ascending sort on colOrden is skipped.
void SesionConciliacion::Agrupar()
{
    const CambiosDeGrupo cambios = Reagrupar(m_lados[0].filas, m_lados[1].filas);
    for (Lado lado : {Lado::Izquierda, Lado::Derecha})
        if (!cambios.iconos[indice(lado)].empty())
            Avisar([&](ObservadorSesion& o) { o.cambiadas(lado, cambios.iconos[indice(lado)]); });
    for (Lado lado : {Lado::Izquierda, Lado::Derecha}) {
        Reordenar(lado, cambios.orden[indice(lado)]);
        m_lados[indice(lado)].filas.OrdenadaPorGrupos();
    }
}

// The positions come out ascending, and each side's link text is built from its IDs in that list
// order.
VinculosNuevos SesionConciliacion::BuscarVinculosNuevos() const
{
    // From each slot's state: marked and not linked.
    VinculosNuevos nuevos;
    for (Lado lado : {Lado::Izquierda, Lado::Derecha}) {
        const FilasLado& filas = m_lados[indice(lado)].filas;
        std::vector<qsizetype>& posiciones = lado == Lado::Izquierda ? nuevos.izquierda : nuevos.derecha;
        const std::vector<quint8>& estados = filas.Estados();
        for (qsizetype lugar = 0; lugar < qsizetype(estados.size()); ++lugar)
            if ((estados[size_t(lugar)] & (FilasLado::kMarcada | FilasLado::kVinculada)) == FilasLado::kMarcada)
                posiciones.push_back(filas.Posicion(lugar));
        std::sort(posiciones.begin(), posiciones.end());
        (lado == Lado::Izquierda ? nuevos.textoIzquierda : nuevos.textoDerecha) = UnirVinculo(Ids(lado, posiciones));
    }
    return nuevos;
}

// One ID per position, in the given order, repeats included.
std::vector<qint64> SesionConciliacion::Ids(Lado lado, const std::vector<qsizetype>& posiciones) const
{
    std::vector<qint64> ids;
    ids.reserve(posiciones.size());
    for (qsizetype p : posiciones)
        ids.push_back(Fila(lado, p).ID);
    return ids;
}

// Rows on the left receive the right side's text and rows on the right receive the left's. The
// positions are taken as list positions now, so no reorder may come between BuscarVinculosNuevos
// and this call.
void SesionConciliacion::AsignarVinculosNuevos(const VinculosNuevos& nuevos)
{
    for (Lado lado : {Lado::Izquierda, Lado::Derecha}) {
        FilasLado& filas = m_lados[indice(lado)].filas;
        const QString& vinculo = lado == Lado::Izquierda ? nuevos.textoDerecha : nuevos.textoIzquierda;
        std::vector<qsizetype> cambiadas;
        for (qsizetype p : lado == Lado::Izquierda ? nuevos.izquierda : nuevos.derecha) {
            const qsizetype lugar = filas.Lugar(p);
            const Huella antes = HuellaDe(filas.DeLugar(lugar));
            filas.Cambiar(lugar).ConciliadoCon = vinculo;
            if (Anotar(lado, lugar, antes))
                cambiadas.push_back(p);
        }
        if (!cambiadas.empty())
            Avisar([&](ObservadorSesion& o) { o.cambiadas(lado, cambiadas); });
    }
}

// Example: position 0 blank, 1 an icon of rank 2, 2 blank, 3 an icon of rank 0 gives the order 0,
// 2, 3, 1. Blank rows keep their order, then each rank keeps its rows' order. One icon with no
// rank sends the whole sort to the text path.
void SesionConciliacion::Ordenar(Lado lado, int columna, bool descendente)
{
    const FilasLado& l = m_lados[indice(lado)].filas;
    // Rows as a regroup left them are already in this order (the window sorts by group after every regroup).
    if (columna == colOrden && !descendente && l.EnOrdenDeGrupos())
        return;
    if (columna == colOrden && !descendente) {
        // The row text is blank (before any grouping) or the group text of the row's icon, which sorts as the
        // icon's rank: blank rows first, in their order, then the others by icon. Read from the slots' state.
        const auto blanca = [&l](qsizetype lugar) {
            return (l.Estado(lugar) & (FilasLado::kOrdenVacio | FilasLado::kOrdenPendiente)) == FilasLado::kOrdenVacio;
        };
        std::vector<std::vector<qsizetype>> porRango(kIconoSinMarcar + 1);
        std::vector<qsizetype> origen;
        origen.reserve(l.size());
        for (qsizetype p = 0; p < qsizetype(l.size()); ++p) {
            const qsizetype lugar = l.Lugar(p);
            if (blanca(lugar)) {
                origen.push_back(p);
                continue;
            }
            const int rango = RangoIcono(l.Icono(lugar));
            if (rango < 0) {
                OrdenarPorTexto(lado, columna, descendente);
                return;
            }
            porRango[size_t(rango)].push_back(p);
        }
        for (const std::vector<qsizetype>& grupo : porRango)
            origen.insert(origen.end(), grupo.begin(), grupo.end());
        Reordenar(lado, TramosDeOrigen(origen));
        return;
    }
    OrdenarPorTexto(lado, columna, descendente);
}

// Keys are case-folded once, then compared exactly. The stable sort keeps rows with equal keys in
// their current order, descending too.
void SesionConciliacion::OrdenarPorTexto(Lado lado, int columna, bool descendente)
{
    const WorkbenchRows& filas = Filas(lado);
    std::vector<QString> claves;
    claves.reserve(filas.size());
    for (const WorkbenchRow& f : filas)
        claves.push_back(f.Texto(columna).toCaseFolded());
    std::vector<qsizetype> origen(filas.size());
    std::iota(origen.begin(), origen.end(), qsizetype(0));
    std::stable_sort(origen.begin(), origen.end(), [&claves, descendente](qsizetype a, qsizetype b) {
        const int c = QString::compare(claves[size_t(a)], claves[size_t(b)], Qt::CaseSensitive);
        return descendente ? c > 0 : c < 0;
    });
    Reordenar(lado, TramosDeOrigen(origen));
}

// The save of changed rows alone: no row takes a new link text.
EstadosFilas SesionConciliacion::EstadosCambiados(Lado lado) const
{
    return EstadosCambiados(lado, {}, QString());
}

// Rows in `nuevas` are reported with `vinculo` instead of their own link text, even if it was
// never assigned. An ID both new and changed comes once. Every slot with a listed ID is included,
// and an ID whose rows were removed yields nothing.
EstadosFilas SesionConciliacion::EstadosCambiados(Lado lado, const std::vector<qsizetype>& nuevas,
                                                  const QString& vinculo) const
{
    // The rows by ID through the side's index, then put in list order.
    const Lado_& l = m_lados[indice(lado)];
    QSet<qint64> idsNuevos;
    for (qsizetype p : nuevas)
        idsNuevos.insert(Fila(lado, p).ID);
    std::vector<std::pair<qsizetype, qsizetype>> filas;   // (position, slot)
    const auto agregar = [&](qint64 id) {
        for (qsizetype lugar : l.filas.LugaresDeId(id))
            filas.emplace_back(l.filas.Posicion(lugar), lugar);
    };
    for (qint64 id : idsNuevos)
        agregar(id);
    for (qint64 id : l.cambiadas)
        if (!idsNuevos.contains(id))
            agregar(id);
    std::sort(filas.begin(), filas.end());
    EstadosFilas estados;
    estados.reserve(filas.size());
    for (const auto& [posicion, lugar] : filas) {
        const WorkbenchRow& f = l.filas.DeLugar(lugar);
        estados.push_back({f.ID, f.Checked, idsNuevos.contains(f.ID) ? vinculo : f.ConciliadoCon});
    }
    return estados;
}

// Only the record of what to save is cleared; the totals and rows stay.
void SesionConciliacion::OlvidarCambios()
{
    for (Lado_& l : m_lados)
        l.cambiadas.clear();
}

// With two or more decimals, each running sum is rounded once. The difference is taken from the
// rounded totals and rounded again.
Totales SesionConciliacion::TotalesActuales() const
{
    if (m_decimales < 2)
        // Totals shown with fewer decimals than the amounts round every partial sum: add them up in order.
        return CalcularTotales(Filas(Lado::Izquierda), Filas(Lado::Derecha), m_decimales);
    Totales t;
    t.Conc = RedondeoEtiqueta(m_lados[0].marcadas, m_decimales);
    t.NConc = RedondeoEtiqueta(m_lados[0].sinMarcar, m_decimales);
    t.Conc2 = RedondeoEtiqueta(m_lados[1].marcadas, m_decimales);
    t.NConc2 = RedondeoEtiqueta(m_lados[1].sinMarcar, m_decimales);
    t.Dif = RedondeoEtiqueta(t.Conc - t.Conc2, m_decimales);
    return t;
}

} // namespace conciliacion
