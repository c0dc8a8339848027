/*
 * Helpers shared by the report modes: SQL quoting and text folding, field reads by cached
 * position, and money-to-text for balances. Listado carries one report's state. Abrir turns a
 * query's outcome into a return or one of the two exceptions EscribirListado catches. Paso and
 * Eventos pace cancel tests and window events, and the band methods write the balance title above
 * a table.
 */
#include "Listado.h"

#include "EnlaceHTML.h"
#include "LecturaDelListado.h"

#include "core/Configuration.h"
#include "core/Money.h"
#include "core/base/SqlBuilders.h"
#include "data/DB_Dll.h"

#include <cmath>
#include <cstring>

namespace report::detalle {

QString Literal(const QString& valor)
{
    QString texto = valor;
    // For example D'Ar becomes D''Ar; the value is not wrapped in quotes here.
    return texto.replace(QLatin1Char('\''), QLatin1String("''"));
}

QString TextoComparable(const QString& texto)
{
    // Only spaces are dropped, and only at the end; leading blanks and tabs stay.
    qsizetype largo = texto.size();
    while (largo > 0 && texto.at(largo - 1) == QLatin1Char(' '))
        --largo;
    // One character at a time, as the engine's collation folds them (a pair of surrogates is one character).
    QString forma;
    forma.reserve(largo);
    for (qsizetype i = 0; i < largo; ++i) {
        const QChar c = texto.at(i);
        if (c.isHighSurrogate() && i + 1 < largo && texto.at(i + 1).isLowSurrogate()) {
            const char32_t doblado = QChar::toCaseFolded(QChar::surrogateToUcs4(c, texto.at(i + 1)));
            for (const char16_t u : QChar::fromUcs4(doblado))
                forma.append(QChar(u));
            ++i;
        } else {
            forma.append(c.toCaseFolded());
        }
    }
    return forma;
}

ado::Variant Campos::operator[](const char* nombre)
{
    // Names are matched by content but the pointer is stored, so each name must outlive this
    // object, as a string literal does. Only the first read of a name looks up its position.
    for (const auto& [conocido, posicion] : m_posiciones)
        if (std::strcmp(conocido, nombre) == 0)
            return m_rs.Fields(posicion).Value();
    const int posicion = m_rs.FieldIndex(QLatin1String(nombre));
    if (posicion < 0)
        return m_rs.Fields(QLatin1String(nombre)).Value();   // raises the unknown-field error
    m_posiciones.append({nombre, posicion});
    return m_rs.Fields(posicion).Value();
}

QString Celda(const ado::Variant& valor)
{
    return TextoHTML(valor.toText());
}

ado::Variant Dinero(const ado::Variant& importe)
{
    if (importe.isNull() || importe.type() == ado::VarType::Empty || importe.type() == ado::VarType::Currency)
        return importe;
    return importe.toCurrency();
}

QString TextoDinero(const ado::Variant& importe)
{
    const ado::Variant dinero = Dinero(importe);
    if (dinero.isNull() || dinero.type() == ado::VarType::Empty)
        return QString();
    const ado::Currency monto = dinero.toCurrency();
    const std::optional<int> decimales = ModGlobal::DecimalesMoneda(-1, ModGlobal::gCantidadDecimales);
    // More decimals than configured are shown, never rounded away.
    if (decimales && monto.rounded(*decimales) == monto)
        return ModGlobal::FormatoMoneda(monto, *decimales);
    // Reached when no decimals are configured or the amount has more digits than that. With 2
    // decimals, 1.2345 keeps its full text, while 1124114.8 took the branch above and became
    // 1124114.80.
    return dinero.toText();
}

namespace {

ado::Currency absoluto(const ado::Currency& c)
{
    return c < ado::Currency() ? -c : c;
}

} // namespace

QString MarcaSaldo(const ado::Variant& saldo)
{
    const ado::Variant dinero = Dinero(saldo);
    if (dinero.isNull() || dinero.type() == ado::VarType::Empty)
        return QString();
    // The sign is read from the scaled integer, so only an exact zero goes without a mark.
    const qint64 s = dinero.toCurrency().scaled();
    return s > 0 ? QStringLiteral("(D) ") : (s < 0 ? QStringLiteral("(H) ") : QString());
}

QString SaldoAbsoluto(const ado::Variant& saldo)
{
    const ado::Variant dinero = Dinero(saldo);
    if (dinero.isNull() || dinero.type() == ado::VarType::Empty)
        return QString();
    return TextoDinero(absoluto(dinero.toCurrency()));
}

QString MonedaAbsoluta(const ado::Variant& importe)
{
    const ado::Variant dinero = Dinero(importe);
    // Unlike the helpers above, Null gives a formatted zero, not an empty text.
    return ModGlobal::FmtMoneda(dinero.isNull() ? ado::Currency() : absoluto(dinero.toCurrency()), -1);
}

// Cuenta is quoted once here for every mode's SQL, and the level table is copied into the object.
Listado::Listado(const ClassHTML& html_, const ParametrosListado& p_, HostReporte* host_, ArchivoListado& archivo_,
                 const ast::TablaNiveles& niveles_)
    : html(html_), p(p_), host(host_), archivo(archivo_), niveles(niveles_), cuenta(Literal(p_.Cuenta))
{
}

void Listado::Abrir(const QString& sql, ado::Recordset& rs)
{
    // Any outcome other than Abierta leaves by an exception, which EscribirListado catches to end
    // the page with a notice.
    switch (AbrirLectura(sql, rs, host)) {
    case Lectura::Abierta:
        return;
    case Lectura::Cancelada:
        throw ListadoCancelado{};
    case Lectura::Fallida:
        throw ConsultaFallida{};
    }
}

void Listado::Paso(const ado::Recordset& rs)
{
    // Without a host there is no cancel test and no progress.
    if (!host)
        return;
    // Each call tests for cancel; drawing and events wait until the time budget has run out.
    if (host->Cancelado())
        throw ListadoCancelado{};
    if (m_presupuesto.Vencido()) {
        const qint64 total = rs.RecordCount();
        // For example, record 250 of 1000 draws 25; a count of zero or below draws 0.
        host->DibujarProgreso(total > 0 ? double(rs.AbsolutePosition()) * 100.0 / double(total) : 0.0);
        host->ProcesarEventos();
    }
}

void Listado::Eventos()
{
    if (host && m_presupuesto.Vencido())
        host->ProcesarEventos();
}

QString Listado::Condicion(const QString& campo, const QStringList& valores, bool nulos)
{
    return ModGlobal::ArmarCondicion(campo, QStringLiteral(" = "), valores, QStringLiteral(" OR "),
                                     QStringLiteral("'"), ado::Variant(nulos), false);
}

QString Listado::Periodo() const
{
    // A row with no Fecha passes both bounds, so undated rows are kept in every period.
    return QStringLiteral("(fecha<=") + hasta + QStringLiteral(" or Fecha is null) and (fecha>=") + desde
           + QStringLiteral(" or Fecha is null)");
}

QString Listado::PeriodoAmplio() const
{
    return QStringLiteral("(Fecha <= ") + hasta + QStringLiteral(" or Fecha is null ) and (Fecha >= ") + desde
           + QStringLiteral(" or Fecha is null )");
}

namespace {

QString banda(const QString& codigo, const QString& titulo, const QString& derecha)
{
    return QStringLiteral("<TABLE Border=0 CellPadding=3 CellSpacing=0 WIDTH=100%><TR CLASS=TableTitulo><td ALIGN=left ><A HREF=\"")
           + EnlaceCuenta(codigo) + QStringLiteral("\"> <font color=white>") + TextoHTML(titulo)
           + QStringLiteral("</a></td><TD ALIGN=right >") + derecha + QStringLiteral("</td></TR></TABLE>&nbsp");
}

} // namespace

void Listado::BandaSaldo(const QString& sqlSaldo)
{
    ado::Recordset rs;
    Abrir(sqlSaldo, rs);
    // An empty result gives Null, which writes neither a mark nor an amount.
    const ado::Variant saldo = rs.EOF() ? ado::Variant::Null() : rs.Fields(QStringLiteral("Saldo")).Value();
    // The link goes to Cuenta cut to its parent level's length, one level up.
    Linea(banda(p.Cuenta.left(LargoPadre()), p.Titulo, MarcaSaldo(saldo) + SaldoAbsoluto(saldo)));
    archivo.MarcarBarra();
}

void Listado::BandaSinSaldo()
{
    // Without a balance query the link goes to Cuenta itself.
    Linea(banda(p.Cuenta, p.Titulo, QString()));
    archivo.MarcarBarra();
}

int Listado::LargoHijo() const
{
    // Both lengths come from the level table read for this report, looked up by Cuenta's length.
    return ast::LargoHijo(niveles, int(p.Cuenta.size()));
}

int Listado::LargoPadre() const
{
    return ast::LargoPadre(niveles, int(p.Cuenta.size()));
}

} // namespace report::detalle
