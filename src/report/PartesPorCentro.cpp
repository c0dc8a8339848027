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

PartesPorCentro::PartesPorCentro(Listado& l, ado::Recordset& movimientos) : m_l(l)
{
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

PartesPorCentro::Linea PartesPorCentro::LineaDe(Campos& f)
{
    return linea(f["TC"], f["Sucursal"], f["Numero"], f["Letra"], f["Cuenta"]);
}

const ParteDeCentro* PartesPorCentro::Parte(const CodigoColumna& centro, const Linea& linea)
{
    // A centre without code is asked for as an empty one.
    const QString codigo = centro.value_or(QString());
    auto partes = m_centros.constFind(codigo);
    if (partes == m_centros.cend())
        partes = m_centros.insert(codigo, leer(codigo));
    const auto parte = partes->constFind(linea);
    return parte == partes->cend() ? nullptr : &*parte;
}

PartesPorCentro::Partes PartesPorCentro::leer(const QString& centro)
{
    ado::Recordset rs;
    m_l.Abrir(QStringLiteral("Select tc, sucursal, numero, letra, cuenta, porcentaje, importecc from VT_ASIENTOS_CCOSTO1 "
                             "where CCosto= '")
                  + Literal(centro) + QStringLiteral("' and cuenta like '") + m_l.cuenta + QStringLiteral("%'")
                  + m_numeros,
              rs);
    Partes partes;
    Campos f(rs);
    for (; !rs.EOF(); rs.MoveNext()) {
        m_l.Eventos();
        const ado::Variant clave[] = {f["tc"], f["sucursal"], f["numero"], f["letra"], f["cuenta"]};
        if (std::any_of(std::begin(clave), std::end(clave), [](const ado::Variant& v) { return v.isNull(); }))
            continue;
        const Linea suya = linea(clave[0], clave[1], clave[2], clave[3], clave[4]);
        if (!partes.contains(suya))
            partes.insert(suya, {f["porcentaje"], f["importecc"]});
    }
    return partes;
}

} // namespace report::detalle
