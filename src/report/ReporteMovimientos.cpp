// The movement report: the journal lines of Cuenta and its sub-accounts in the period, newest first, each
// with a link to its voucher; by listing type consolidated (0, 1), per cost centre (2) or with one sub-row
// per cost centre (3).

#include "ReporteMovimientos.h"

#include "Desgloses.h"
#include "EnlaceHTML.h"
#include "LibroIvaListado.h"
#include "Listado.h"
#include "PartesPorCentro.h"

#include "core/Money.h"
#include "platform/suite/Utilidades.h"

namespace report::detalle {

namespace {

// The opening and closing of a plain data cell, shared by every row writer below.
const QString kTD = QStringLiteral("<TD CLASS=TableRow>");
const QString kFinTD = QStringLiteral("</TD>");

// A caption cell whose text goes in as given; with derecha set the caption is right-aligned, which
// the amount and percentage columns use.
QString cabecera(const QString& texto, bool derecha = false)
{
    return QStringLiteral("<TD CLASS=TableCaption") + (derecha ? QStringLiteral(" align=right> ") : QStringLiteral("> "))
           + texto + QStringLiteral(" </TD>");
}

// Opens the detail table and writes its caption row, one Listado line per cell. The table is
// closed only by filas, and only after a non-empty result.
void cabeceraTabla(Listado& l, const QStringList& celdas)
{
    l.Linea(QStringLiteral("<TABLE CLASS=TableDetalles WIDTH=100%>"));
    l.Linea(QStringLiteral("<TR> "));
    for (const QString& celda : celdas)
        l.Linea(celda);
    l.Linea(QStringLiteral("</TR>"));
}

QString textoCampo(Campos& f, const char* campo)
{
    return f[campo].toText();
}

QString celdaCampo(Campos& f, const char* campo)
{
    return kTD + Celda(f[campo]) + kFinTD;
}

// The voucher cell: its link, then "branch-number letter"; the anchor is closed by the cell.
QString celdaComprobante(Campos& f, const QString* cuentaCab, const QString* cuentaFiltro)
{
    // Each field is read once, so the link and the shown text use the same values.
    const QString sucursal = textoCampo(f, "Sucursal");
    const QString numero = textoCampo(f, "Numero");
    const QString letra = textoCampo(f, "Letra");
    // Only the voucher type is trimmed, and only for the link. Branch, number and letter go into
    // both the link and the shown "branch-number letter" text as read, and the shown text is
    // escaped.
    return QStringLiteral("<TD CLASS=TableRow><A HREF=\"")
           + EnlaceComprobante(textoCampo(f, "TC").trimmed(), sucursal, numero, letra, cuentaCab, cuentaFiltro)
           + QStringLiteral("\">") + TextoHTML(sucursal + QStringLiteral("-") + numero + QStringLiteral(" ") + letra)
           + kFinTD;
}

// The side (debit or credit) is shown, in parentheses, only when the amount is present and not
// zero. A null amount or one of 0 leaves an empty centred cell.
QString celdaLado(Campos& f)
{
    const ado::Variant importe = f["Importe"];
    QString texto = QStringLiteral("<TD CLASS=TableRow align=center>");
    if (!importe.isNull() && importe.toCurrency() != ado::Currency())
        texto += QStringLiteral("(") + Celda(f["DebeHaber"]) + QStringLiteral(")");
    return texto + kFinTD;
}

// A right-aligned cell for text that is already formatted; the leading blank is part of the cell.
QString celdaImporte(const QString& texto)
{
    return QStringLiteral("<TD CLASS=TableRow align=right> ") + texto + kFinTD;
}

// A null amount counts as zero, so a missing amount is formatted like a zero rather than left
// blank.
QString monedaConSigno(const ado::Variant& v)
{
    return ModGlobal::FmtMoneda(v.isNull() ? ado::Currency() : v.toCurrency(), -1);
}

void bandaMovimientos(Listado& l)
{
    // Listing types outside Consolidado..PorUnidadYCentro get no band at all. With no Cuenta
    // selected, the band without a balance is written instead.
    if (l.p.eTipoListado < Consolidado || l.p.eTipoListado > PorUnidadYCentro)
        return;
    if (l.p.Cuenta.isEmpty()) {
        l.BandaSinSaldo();
        return;
    }
    // The balance view names the unit column unidadnegocio, whereas the movement queries below use
    // unegocio.
    const QString unidades = Listado::Condicion(QStringLiteral(" unidadnegocio "), l.p.eUnidadesNegocio, false);
    const QString inicio = QStringLiteral("Select sum(isnull(saldo,0)) as Saldo from ve_saldosctaAC where cuenta ");
    switch (l.p.eTipoListado) {
    case Consolidado:
    case PorUnidadNegocio:
        // Keeps only accounts that start with l.cuenta and are exactly as long as p.Cuenta. For
        // example, a 4-character Cuenta sums 4-character accounts only, not their sub-accounts.
        l.BandaSaldo(inicio + QStringLiteral("like '") + l.cuenta + QStringLiteral("%' and len(cuenta)=")
                     + QString::number(l.p.Cuenta.size()) + QStringLiteral(" and(") + unidades + QStringLiteral(") and ")
                     + l.Periodo());
        break;
    case PorCentroCosto:
        // Per cost centre, the balance covers the one account equal to l.cuenta.
        l.BandaSaldo(inicio + QStringLiteral("= '") + l.cuenta + QStringLiteral("' and (") + unidades
                     + QStringLiteral(")  and ") + l.Periodo() + QStringLiteral(" "));
        break;
    case PorUnidadYCentro:
        // Per unit and centre, the balance covers every account under the prefix, whatever its
        // length.
        l.BandaSaldo(inicio + QStringLiteral("like '") + l.cuenta + QStringLiteral("%' and (") + unidades
                     + QStringLiteral(")  and ") + l.Periodo() + QStringLiteral(" "));
        break;
    default:
        break;
    }
}

// Rows of a movement query: "<TR>", then the row's cells and "</TR>" as one line; "</TABLE>" after the last.
// Nothing at all for an empty result (the table stays open, the trailer follows).
template <typename Fila>
void filas(Listado& l, ado::Recordset& rs, Fila fila)
{
    // An empty result gets no ComenzarFilas, no rows and no "</TABLE>".
    if (rs.EOF())
        return;
    l.ComenzarFilas(rs.RecordCount());
    for (; !rs.EOF(); rs.MoveNext()) {
        l.Paso(rs);
        l.Fila();
        // "<TR>" is a line of its own. The callback must write the row's cells and "</TR>" itself.
        l.Linea(QStringLiteral("<TR>"));
        fila();
    }
    l.Linea(QStringLiteral("</TABLE>"));
}

// With conIva, an iva column is added. The VAT book is loaded with the same condition as the
// query, so its lookups cover the rows listed.
void consolidado(Listado& l, bool conIva)
{
    QStringList titulos{cabecera(QStringLiteral("Fecha")),      cabecera(QStringLiteral("Cpte")),
                        cabecera(QStringLiteral("Numero")),     cabecera(QStringLiteral("Concepto")),
                        cabecera(QStringLiteral("U. Negocio")), cabecera(QStringLiteral("D/H")),
                        cabecera(QStringLiteral("Importe"), true)};
    if (conIva)
        titulos << QStringLiteral("<TD CLASS=TableCaption align=right>iva</TD>");
    cabeceraTabla(l, titulos);

    const QString donde = QStringLiteral("cuenta like '") + l.cuenta + QStringLiteral("%' and(")
                          + Listado::Condicion(QStringLiteral(" unegocio "), l.p.eUnidadesNegocio, true)
                          + QStringLiteral(") and ") + l.Periodo() + QStringLiteral("  ") + l.filtro;
    LibroIvaListado libro;
    if (conIva)
        libro.Cargar(l, donde);
    ado::Recordset rs;
    // Grouped with sum(importe), so lines that agree on account, date, voucher, detail, unit,
    // side, register type, operating month and entry number come out as one row with their amounts
    // added. Rows are newest first.
    l.Abrir(QStringLiteral("Select  cuenta,fecha,tc,sucursal,numero,letra, detalle, unegocio as UnidadNegocio,"
                           "[DEBE-HABER] AS DEBEHABER, sum(importe) as Importe, tipo_reg, mes_operativo, [numero asiento] "
                           "from mv_Asientos where ")
                + donde
                + QStringLiteral(" group by cuenta,fecha,tc,sucursal,numero,letra, detalle, unegocio ,[DEBE-HABER], "
                                 "tipo_reg, mes_operativo, [numero asiento] order by FECHA desc"),
            rs);
    Campos f(rs);
    filas(l, rs, [&] {
        // The row's own account goes into the link next to the selected Cuenta, which is passed as
        // the header account.
        const QString cuentaFila = textoCampo(f, "Cuenta");
        const ado::Variant importe = f["Importe"];
        QString linea = celdaCampo(f, "Fecha") + celdaCampo(f, "TC")
                        + celdaComprobante(f, &l.p.Cuenta, &cuentaFila) + celdaCampo(f, "Detalle")
                        + celdaCampo(f, "UnidadNegocio") + celdaLado(f) + celdaImporte(MonedaAbsoluta(importe));
        if (conIva)
            linea += celdaImporte(libro.Letra(f["TC"], f["Sucursal"],
                                              f["Numero"], f["Letra"],
                                              f["Tipo_Reg"], f["numero asiento"],
                                              f["Mes_Operativo"], importe.toCurrency()));
        l.Linea(linea + QStringLiteral("</TR>"));
    });
}

// One row per line and cost centre, filtered by both units and centres. Ordered by date
// descending, then voucher, then centre ascending, so a voucher's centres sit together.
void porCentroCosto(Listado& l)
{
    cabeceraTabla(l, {cabecera(QStringLiteral("Fecha")), cabecera(QStringLiteral("Cpte")),
                      cabecera(QStringLiteral("Numero")), cabecera(QStringLiteral("Concepto")),
                      cabecera(QStringLiteral("C.Costo")), cabecera(QStringLiteral("Porcentaje"), true),
                      cabecera(QStringLiteral("Importe"), true), cabecera(QStringLiteral("D/H")),
                      cabecera(QStringLiteral("Total"), true)});
    ado::Recordset rs;
    l.Abrir(QStringLiteral("Select  cuenta,fecha,tc,sucursal,numero,letra, detalle,ccosto,  [DEBE-HABER] AS DEBEHABER, "
                           "importe, importecc as Importecc, porcentaje as porcentaje from VT_Asientos_CCosto where "
                           "cuenta like '")
                + l.cuenta + QStringLiteral("%'  and(")
                + Listado::Condicion(QStringLiteral(" unegocio "), l.p.eUnidadesNegocio, true) + QStringLiteral(") and(")
                + Listado::Condicion(QStringLiteral(" ccosto "), l.p.eCentrosCostos, true) + QStringLiteral(")   and ")
                + l.Periodo() + QStringLiteral(" ") + l.filtro
                + QStringLiteral(" order by FECHA desc, tc,sucursal,numero,letra , ccosto asc"),
            rs);
    Campos f(rs);
    filas(l, rs, [&] {
        const QString cuentaFila = textoCampo(f, "Cuenta");
        // This listing passes no header account. The side is always shown in parentheses, even for
        // a zero amount, unlike celdaLado.
        l.Linea(celdaCampo(f, "Fecha") + celdaCampo(f, "TC") + celdaComprobante(f, nullptr, &cuentaFila)
                + celdaCampo(f, "Detalle") + celdaCampo(f, "CCosto")
                + celdaImporte(Celda(f["Porcentaje"]))
                + celdaImporte(monedaConSigno(f["Importecc"]))
                + QStringLiteral("<TD CLASS=TableRow align=center>(") + Celda(f["DebeHaber"])
                + QStringLiteral(")</TD>") + celdaImporte(monedaConSigno(f["Importe"]))
                + QStringLiteral("</TR>"));
    });
}

// Each movement row is followed by one sub-row per centre in the list, with or without a share.
void porUnidadYCentro(Listado& l)
{
    cabeceraTabla(l, {cabecera(QStringLiteral("Fecha")), cabecera(QStringLiteral("Cpte")),
                      cabecera(QStringLiteral("Numero")), cabecera(QStringLiteral("Concepto")),
                      cabecera(QStringLiteral("U. Negocio")), cabecera(QStringLiteral("Porcentaje"), true),
                      cabecera(QStringLiteral("D/H")), cabecera(QStringLiteral("Importe"), true)});
    // The centres are the distinct codes and descriptions among the balances of accounts under the
    // prefix with length l.LargoHijo(), limited to the selected centres.
    const QVector<Centro> centros = LeerCentros(
        l, ConsultaDistintos(l, QStringLiteral("CCosto, descripcionCC"), QStringLiteral("VE_SALDOSCTAAC_CCosto"),
                             QStringLiteral("cuenta like '") + l.cuenta + QStringLiteral("%' and len(Cuenta)=")
                                 + QString::number(l.LargoHijo()),
                             Listado::Condicion(QStringLiteral(" CCosto "), l.p.eCentrosCostos, false))
               + QStringLiteral(" "));
    ado::Recordset rs;
    // The row's own account is read too: a line's share is looked up by the account it was posted to.
    l.Abrir(QStringLiteral("Select cuenta,fecha,tc,sucursal,numero,letra, detalle, unegocio as UnidadNegocio,"
                           "[DEBE-HABER] AS DEBEHABER, importe  from mv_Asientos where cuenta like '")
                + l.cuenta + QStringLiteral("%' and(")
                + Listado::Condicion(QStringLiteral(" unegocio "), l.p.eUnidadesNegocio, true) + QStringLiteral(") and ")
                + l.Periodo() + QStringLiteral(" ") + l.filtro + QStringLiteral(" order by FECHA desc"),
            rs);
    // Built after the query is opened and before the rows are walked: it reads rs through and puts
    // it back on the first row, so the rows below start at the top.
    PartesPorCentro partes(l, rs, centros);
    // Each centre's sub-row starts the same on every line, and ends the same on a line without a share: both are
    // made once. A sub-row is its "<TR ...>" line and its cells' line, written in one piece.
    const QString vacias = QStringLiteral("<TD CLASS=TableRowAbierto></TD><TD CLASS=TableRowAbierto></TD>");
    const QString vacia = QStringLiteral("<TD CLASS=TableRowAbierto></TD>");
    const QString derecha = QStringLiteral("<TD CLASS=TableRowAbierto align=right>");
    // Both lists are indexed like centros, so entry i goes with partes.Parte(i, ...).
    QStringList inicios, sinParte;
    for (const Centro& centro : centros) {
        // Code and description are escaped. A centre without a code shows an empty code cell.
        inicios << QStringLiteral("<TR bgcolor= #f0cac1>\r\n<TD CLASS=TableRowAbierto align=right>")
                       + TextoHTML(centro.codigo.value_or(QString()))
                       + QStringLiteral("</TD><TD CLASS=TableRowAbierto align=left></TD><TD CLASS=TableRowAbierto align=left>")
                       + TextoHTML(centro.descripcion) + kFinTD + vacias;
        // The sub-row for a line without a share shows 0 both as percentage and as amount.
        sinParte << inicios.last() + derecha + QStringLiteral("0</TD>") + vacia + derecha + QStringLiteral("0</TD></TR>");
    }
    Campos f(rs);
    filas(l, rs, [&] {
        // The row's account rides in the link as in the other listings, so a purchase opened from here finds
        // its header.
        const QString cuentaFila = textoCampo(f, "Cuenta");
        // The movement row itself leaves its percentage cell empty; the centres' sub-rows carry
        // the shares.
        l.Linea(celdaCampo(f, "Fecha") + celdaCampo(f, "TC") + celdaComprobante(f, nullptr, &cuentaFila)
                + celdaCampo(f, "Detalle") + celdaCampo(f, "UnidadNegocio")
                + QStringLiteral("<TD CLASS=TableRow align=right></TD>") + celdaLado(f)
                + celdaImporte(MonedaAbsoluta(f["Importe"])) + QStringLiteral("</TR>"));
        // Made once per row and reused for every centre, so the line is looked up again only after
        // another centre's shares were read.
        PartesPorCentro::Busqueda linea = PartesPorCentro::LineaDe(f);
        for (qsizetype i = 0; i < centros.size(); ++i) {
            // Events are let through between centres, as leer does between share rows.
            l.Eventos();
            // The first call for a centre (or for another with the same code) runs that centre's
            // single statement.
            const ParteDeCentro* parte = partes.Parte(i, linea);
            // The share's percentage and amount are written as read from the share view.
            l.Linea(parte ? inicios.at(i) + derecha + Celda(parte->porcentaje) + kFinTD + vacia + derecha
                                + Celda(parte->importecc) + kFinTD + QStringLiteral("</TR>")
                          : sinParte.at(i));
        }
    });
}

} // namespace

// The band, then the table for the listing type, then the trailer and the closing of the page. The
// trailer and closing are always written, even for an unknown type or an empty result; in the
// empty case the table is left open.
void EscribirMovimientos(Listado& l, bool conIva)
{
    bandaMovimientos(l);
    switch (l.p.eTipoListado) {
    case Consolidado:
    case PorUnidadNegocio:
        consolidado(l, conIva);
        break;
    case PorCentroCosto:
        porCentroCosto(l);
        break;
    case PorUnidadYCentro:
        porUnidadYCentro(l);
        break;
    // An unknown listing type writes no table, only the trailer below.
    default:
        break;
    }
    l.Linea(QStringLiteral("&nbsp <TABLE Border=0 CellPadding=2 CellSpacing=0 WIDTH=100%><TR CLASS=TableTitulo><td ALIGN=left ><font color=white>Resultados ordenados por fecha descendente </td></TR></TABLE>"));
    l.Linea(QStringLiteral("</body></html>"));
}

} // namespace report::detalle
