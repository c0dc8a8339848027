/*
 * Keeps one side's workbench rows with a state byte, an icon byte and an (id, place) index, all
 * kept in step by place, and lets a regroup reorder them lazily. Permutar takes runs of places
 * (Tramos) and, instead of moving rows, records m_orden (the slot each position takes its row
 * from) and m_posicion (the position of each slot). Disponer later moves the rows along that
 * permutation's cycles and remaps the index. A row's Orden text can also be pending: TextosDeIcono
 * flags every row, and Asentar fills the text from the icon when DeLugar or Cambiar next reaches
 * that row. After an edit through Cambiar, Sincronizar rewrites the row's bytes.
 */
#include "FilasLado.h"

#include "LinkList.h"
#include "WorkbenchGroups.h"

#include <algorithm>

namespace conciliacion {

// Runs are half-open [desde, hasta). An empty run is dropped, and a run that starts where the last
// one ends extends it, so {[0,2)} plus [2,5) gives {[0,5)}.
void AgregarTramo(Tramos& tramos, qsizetype desde, qsizetype hasta)
{
    if (desde == hasta)
        return;
    if (!tramos.empty() && tramos.back().hasta == desde)
        tramos.back().hasta = hasta;
    else
        tramos.push_back({desde, hasta});
}

// Example: origin {3,4,5,0,1} gives the runs {[3,6),[0,2)}; OrigenDeTramos expands them back to
// the same list.
Tramos TramosDeOrigen(const std::vector<qsizetype>& origen)
{
    Tramos tramos;
    for (qsizetype p : origen)
        AgregarTramo(tramos, p, p + 1);
    return tramos;
}

std::vector<qsizetype> OrigenDeTramos(const Tramos& tramos)
{
    std::vector<qsizetype> origen;
    for (const Tramo& t : tramos)
        for (qsizetype p = t.desde; p < t.hasta; ++p)
            origen.push_back(p);
    return origen;
}

// True when the runs describe list order: no runs, or one run starting at 0.
bool SinMover(const Tramos& tramos)
{
    return tramos.empty() || (tramos.size() == 1 && tramos.front().desde == 0);
}

quint8 FilasLado::EstadoDe(const WorkbenchRow& fila)
{
    quint8 e = 0;
    if (fila.Checked)
        e |= kMarcada;
    if (!VinculoVacio(fila.ConciliadoCon))
        e |= kVinculada;
    if (fila.Grupo != 0)
        e |= kEnGrupo;
    if (fila.Orden.isEmpty())
        e |= kOrdenVacio;
    return e;
}

void FilasLado::Escribir(qsizetype lugar, const WorkbenchRow& fila)
{
    m_estado[size_t(lugar)] = EstadoDe(fila);
    // Icons outside [0, kIconoOtro) all share the kIconoOtro byte.
    m_icono[size_t(lugar)] = fila.SmallIcon >= 0 && fila.SmallIcon < kIconoOtro ? quint8(fila.SmallIcon) : kIconoOtro;
}

FilasLado& FilasLado::operator=(WorkbenchRows filas)
{
    m_enOrdenDeGrupos = false;
    m_filas = std::move(filas);
    m_orden.clear();
    m_posicion.clear();
    m_estado.assign(m_filas.size(), 0);
    m_icono.assign(m_filas.size(), 0);
    for (qsizetype lugar = 0; lugar < qsizetype(m_filas.size()); ++lugar)
        Escribir(lugar, m_filas[size_t(lugar)]);
    IndexarIds();
    PrepararOrden();
    return *this;
}

void FilasLado::push_back(WorkbenchRow fila)
{
    const qsizetype lugar = qsizetype(m_filas.size());
    m_enOrdenDeGrupos = false;
    // The index is sorted only while ids arrive in non-decreasing order; one smaller id defers a
    // sort to the next lookup.
    if (!m_porId.empty() && fila.ID < m_porId.back().id)
        m_porIdOrdenado = false;
    m_porId.push_back({fila.ID, lugar});
    m_estado.push_back(0);
    m_icono.push_back(0);
    m_filas.push_back(std::move(fila));
    Escribir(lugar, m_filas.back());
}

void FilasLado::reserve(size_t filas)
{
    m_filas.reserve(filas);
    m_porId.reserve(filas);
    m_estado.reserve(filas);
    m_icono.reserve(filas);
}

void FilasLado::IndexarIds()
{
    m_porId.clear();
    m_porId.reserve(m_filas.size());
    m_porIdOrdenado = true;
    for (qsizetype lugar = 0; lugar < qsizetype(m_filas.size()); ++lugar) {
        const qint64 id = m_filas[size_t(lugar)].ID;
        if (!m_porId.empty() && id < m_porId.back().id)
            m_porIdOrdenado = false;
        m_porId.push_back({id, lugar});
    }
}

// Sorts by id, then by place, so lookups can use equal_range.
void FilasLado::OrdenarIds() const
{
    if (m_porIdOrdenado)
        return;
    std::sort(m_porId.begin(), m_porId.end(),
              [](const PorId& a, const PorId& b) { return a.id != b.id ? a.id < b.id : a.lugar < b.lugar; });
    m_porIdOrdenado = true;
}

std::vector<qsizetype> FilasLado::LugaresDeId(qint64 id) const
{
    OrdenarIds();
    const auto [desde, hasta] = std::equal_range(m_porId.begin(), m_porId.end(), PorId{id, 0},
                                                 [](const PorId& a, const PorId& b) { return a.id < b.id; });
    std::vector<qsizetype> lugares;
    for (auto it = desde; it != hasta; ++it)
        lugares.push_back(it->lugar);
    // Places come back ascending whatever order the index holds them in.
    std::sort(lugares.begin(), lugares.end());
    return lugares;
}

std::vector<qint64> FilasLado::IdsAscendentes() const
{
    OrdenarIds();
    std::vector<qint64> ids;
    ids.reserve(m_porId.size());
    for (const PorId& p : m_porId)
        if (ids.empty() || ids.back() != p.id)
            ids.push_back(p.id);
    return ids;
}

// The text is made from the icon only once: the pending bit is cleared after the write.
void FilasLado::Asentar(qsizetype lugar) const
{
    quint8& estado = m_estado[size_t(lugar)];
    if (!(estado & kOrdenPendiente))
        return;
    WorkbenchRow& fila = m_filas[size_t(lugar)];
    fila.Orden = TextoOrden(fila.SmallIcon);
    estado &= quint8(~kOrdenPendiente);
}

const WorkbenchRow& FilasLado::DeLugar(qsizetype lugar) const
{
    Asentar(lugar);
    return m_filas[size_t(lugar)];
}

WorkbenchRow& FilasLado::Cambiar(qsizetype lugar)
{
    Asentar(lugar);
    return m_filas[size_t(lugar)];
}

// The old icon and text bits are kept so that a change in either clears m_enOrdenDeGrupos, since
// the row may then belong elsewhere in the grouping.
void FilasLado::Sincronizar(qsizetype lugar)
{
    const quint8 icono = m_icono[size_t(lugar)];
    const quint8 texto = m_estado[size_t(lugar)] & (kOrdenVacio | kOrdenPendiente);
    Escribir(lugar, m_filas[size_t(lugar)]);
    if (m_icono[size_t(lugar)] != icono || (m_estado[size_t(lugar)] & (kOrdenVacio | kOrdenPendiente)) != texto)
        m_enOrdenDeGrupos = false;
}

// Every row's Orden will come from its icon, so the empty-text bit no longer applies.
void FilasLado::TextosDeIcono()
{
    for (quint8& estado : m_estado)
        estado = quint8((estado | kOrdenPendiente) & ~kOrdenVacio);
}

// Texts are settled first, while each state byte still sits beside its row.
void FilasLado::Disponer() const
{
    for (qsizetype lugar = 0; lugar < qsizetype(m_estado.size()); ++lugar)
        Asentar(lugar);
    if (m_orden.empty())
        return;
    // Each row moves once, along the cycles of the permutation; rows appended since it was made are in place.
    const size_t n = m_orden.size();
    // m_orden[q] is the slot whose row goes to q. Example {2,0,1}: slot 0 takes row 2, slot 2
    // takes row 1, and slot 1 takes the saved row 0, giving [row2,row0,row1].
    std::vector<bool> hecho(n);
    for (size_t p = 0; p < n; ++p) {
        if (hecho[p])
            continue;
        WorkbenchRow pendiente = std::move(m_filas[p]);
        for (size_t q = p;;) {
            hecho[q] = true;
            const size_t origen = size_t(m_orden[q]);
            if (origen == p) {
                m_filas[q] = std::move(pendiente);
                break;
            }
            m_filas[q] = std::move(m_filas[origen]);
            q = origen;
        }
    }
    // Copies are needed because the bytes are read from their old places while being written to
    // new ones.
    const std::vector<quint8> estado = m_estado;
    const std::vector<quint8> icono = m_icono;
    for (size_t q = 0; q < n; ++q) {
        m_estado[q] = estado[size_t(m_orden[q])];
        m_icono[q] = icono[size_t(m_orden[q])];
    }
    // Index entries held slots, and after the move they hold the positions those slots went to.
    for (PorId& p : m_porId)
        p.lugar = Posicion(p.lugar);
    m_orden.clear();
    m_posicion.clear();
}

void FilasLado::Permutar(const Tramos& tramos)
{
    m_enOrdenDeGrupos = false;
    // Nothing is recorded when no order is pending and the runs keep list order.
    if (m_orden.empty() && SinMover(tramos))
        return;
    const qsizetype n = qsizetype(m_filas.size());
    if (m_orden.empty()) {
        // From list order: the slots of each run are consecutive, so the order is written run by run, and the
        // position of every slot run by run in slot order.
        m_orden.reserve(size_t(n));
        // Example with n=5 and runs {[3,5),[0,3)}: m_orden becomes 3,4,0,1,2, and m_posicion
        // becomes 2,3,4,0,1, so slot 0 is at position 2.
        std::vector<std::pair<Tramo, qsizetype>> destinos;   // (run, its first position now)
        qsizetype i = 0;
        for (const Tramo& t : tramos) {
            for (qsizetype p = t.desde; p < t.hasta; ++p)
                m_orden.push_back(quint32(p));
            destinos.push_back({t, i});
            i += t.hasta - t.desde;
        }
        std::sort(destinos.begin(), destinos.end(),
                  [](const auto& a, const auto& b) { return a.first.desde < b.first.desde; });
        m_posicion.reserve(size_t(n));
        for (const auto& [t, inicio] : destinos)
            for (qsizetype k = 0; k < t.hasta - t.desde; ++k)
                m_posicion.push_back(quint32(inicio + k));
        return;
    }
    // Rows appended since the last order are in their slots.
    for (qsizetype p = qsizetype(m_orden.size()); p < n; ++p)
        m_orden.push_back(quint32(p));
    OrdenarEnTramos(m_orden, tramos, m_ordenLibre);
    bool identidad = true;
    for (qsizetype i = 0; i < n && identidad; ++i)
        identidad = m_orden[size_t(i)] == quint32(i);
    // A permutation that comes back to list order is dropped, so nothing is moved later.
    if (identidad) {
        m_orden.clear();
        m_posicion.clear();
        return;
    }
    // The position of each slot: only the runs that moved change it, unless it is not kept for every slot yet.
    const bool entera = qsizetype(m_posicion.size()) == n;
    m_posicion.resize(size_t(n));
    qsizetype i = 0;
    for (const Tramo& t : tramos) {
        const qsizetype fin = i + (t.hasta - t.desde);
        if (!entera || t.desde != i)
            for (qsizetype q = i; q < fin; ++q)
                m_posicion[size_t(m_orden[size_t(q)])] = quint32(q);
        i = fin;
    }
}

void FilasLado::PrepararOrden()
{
    const size_t n = m_filas.size();
    for (std::vector<quint32>* v : {&m_orden, &m_posicion, &m_ordenLibre}) {
        if (v->capacity() >= n)
            continue;
        // Written once, so that the pages are the program's before the operator's first regroup needs them.
        const size_t tenia = v->size();
        // resize(n) then resize(tenia) leaves the size as it was but the capacity at n, with the
        // memory already written with zeros.
        v->resize(n);
        v->resize(tenia);
    }
}

void FilasLado::Quitar(qsizetype desde, qsizetype hasta)
{
    EnOrden();
    // The range is erased from rows, state and icons together so the three stay parallel, and the
    // index is rebuilt because every later place shifts down by hasta − desde.
    m_filas.erase(m_filas.begin() + desde, m_filas.begin() + hasta);
    m_estado.erase(m_estado.begin() + desde, m_estado.begin() + hasta);
    m_icono.erase(m_icono.begin() + desde, m_icono.begin() + hasta);
    IndexarIds();
}

} // namespace conciliacion
