// The shares of the report's lines in each cost centre, one statement per centre.

#include "PartesPorCentro.h"

#include <QSet>
#include <algorithm>

namespace report::detalle {

namespace {

// Up to this many vouchers the statement names them: a report of a few lines (a voucher filter, amount bounds)
// then reads their shares alone, not every share of the account (or of the whole chart).
constexpr qsizetype kNumerosNombrados = 200;

} // namespace

size_t qHash(const PartesPorCentro::Linea& linea, size_t semilla)
{
    return qHashMulti(semilla, linea.tc, linea.sucursal, linea.numero, linea.letra, linea.cuenta);
}

PartesPorCentro::PartesPorCentro(Listado& l, ado::Recordset& movimientos, const QVector<Centro>& centros)
    : m_l(l), m_centros(centros), m_leido(centros.size(), false)
{
    for (qsizetype i = 0; i < centros.size(); ++i) {
        qsizetype primero = 0;
        while (centros.at(primero).codigo.value_or(QString()) != centros.at(i).codigo.value_or(QString()))
            ++primero;
        m_leidoComo << primero;
    }
    if (movimientos.EOF())
        return;
    // Each number as the line gives it: the database compares them, with its own rule, to the view's.
    QSet<QString> numeros;
    Campos f(movimientos);
    for (; !movimientos.EOF() && numeros.size() <= kNumerosNombrados; movimientos.MoveNext())
        numeros.insert(f["Numero"].toText());
    movimientos.MoveFirst();
    if (numeros.size() > kNumerosNombrados)
        return;
    QStringList orden(numeros.cbegin(), numeros.cend());
    std::sort(orden.begin(), orden.end());
    for (QString& numero : orden)
        numero = QStringLiteral("'") + Literal(numero) + QStringLiteral("'");
    m_numeros = QStringLiteral(" and numero in (") + orden.join(QStringLiteral(", ")) + QStringLiteral(")");
}

namespace {

PartesPorCentro::Linea linea(const ado::Variant& tc, const ado::Variant& sucursal, const ado::Variant& numero,
                             const ado::Variant& letra, const ado::Variant& cuenta)
{
    return {TextoComparable(tc.toText()), TextoComparable(sucursal.toText()), TextoComparable(numero.toText()),
            TextoComparable(letra.toText()), TextoComparable(cuenta.toText())};
}

} // namespace

PartesPorCentro::Busqueda PartesPorCentro::LineaDe(Campos& f)
{
    return Busqueda(linea(f["TC"], f["Sucursal"], f["Numero"], f["Letra"], f["Cuenta"]));
}

const ParteDeCentro* PartesPorCentro::Parte(qsizetype centro, Busqueda& b)
{
    const qsizetype leidoComo = m_leidoComo.at(centro);
    if (!m_leido.at(leidoComo)) {
        leer(leidoComo);
        m_leido[leidoComo] = true;
        ++m_lecturas;
    }
    // The shares read since the line was last looked for may have moved what it found.
    if (b.m_lecturas != m_lecturas) {
        const auto partes = m_partes.constFind(b.m_linea);
        b.m_partes = partes == m_partes.cend() ? nullptr : &*partes;
        b.m_lecturas = m_lecturas;
    }
    if (!b.m_partes || !b.m_partes->at(leidoComo))
        return nullptr;
    return &*b.m_partes->at(leidoComo);
}

void PartesPorCentro::leer(qsizetype centro)
{
    // A centre without code is asked for as an empty one.
    ado::Recordset rs;
    m_l.Abrir(QStringLiteral("Select tc, sucursal, numero, letra, cuenta, porcentaje, importecc from VT_ASIENTOS_CCOSTO1 "
                             "where CCosto= '")
                  + Literal(m_centros.at(centro).codigo.value_or(QString())) + QStringLiteral("' and cuenta like '")
                  + m_l.cuenta + QStringLiteral("%'") + m_numeros,
              rs);
    Campos f(rs);
    for (; !rs.EOF(); rs.MoveNext()) {
        m_l.Eventos();
        const ado::Variant clave[] = {f["tc"], f["sucursal"], f["numero"], f["letra"], f["cuenta"]};
        if (std::any_of(std::begin(clave), std::end(clave), [](const ado::Variant& v) { return v.isNull(); }))
            continue;
        QVector<std::optional<ParteDeCentro>>& partes = m_partes[linea(clave[0], clave[1], clave[2], clave[3], clave[4])];
        if (partes.isEmpty())
            partes.resize(m_centros.size());
        if (!partes.at(centro))
            partes[centro] = ParteDeCentro{f["porcentaje"], f["importecc"]};
    }
}

} // namespace report::detalle
