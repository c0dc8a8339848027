// Report requests: a click in the account tree, "Actualizar", and showing the written file. One report is
// written at a time, and only for a valid period and amount bounds that read as amounts.

#include "ArbolCuentas.h"
#include "CamposFiltro.h"
#include "frmBSC01.h"
#include "NavegarArchivo.h"

#include "core/ListRoutines.h"
#include "platform/ado/Error.h"
#include "platform/browser/WebBrowser.h"
#include "platform/suite/Controles.h"
#include "platform/suite/Utilidades.h"
#include "platform/ui/OperatorDialogs.h"
#include "platform/ui/OrdenEnCurso.h"
#include "platform/ui/Routine.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

namespace tablero {

// With no item selected, the list is passed to MarcarLista and the codes are cleared, so the
// filter gets an empty list and not whatever ListaSeleccionados left in it.
QStringList frmBSC01::CodigosDeLista(QListWidget& lista)
{
    QStringList codigos;
    if (ModGlobal::ListaSeleccionados(lista, codigos, kCaracteresCodigoLista, true) == 0) {
        ModGlobal::MarcarLista(lista, true, -1);
        codigos.clear();
    }
    return codigos;
}

// Each call reads the filter widgets again, so a request always carries the form as it is at that
// moment. valorRama is 1 when the first branch box is checked and 0 otherwise.
EstadoFiltros frmBSC01::Estado()
{
    EstadoFiltros e;
    e.unidades = CodigosDeLista(*lstUnidadNegocio);
    e.centros = CodigosDeLista(*lstCentroCostos);
    e.opcionTipoListado = OpcionTipoListado();
    e.resumido = chkResumido->isChecked();
    e.valorRama = ChkRama(1)->isChecked() ? 1 : 0;
    e.fechaDesde = TextoCampo(QStringLiteral("fechaDesde"));
    e.fechaHasta = TextoCampo(QStringLiteral("fechaHasta"));
    e.tc = TextoCampo(QStringLiteral("TC"));
    e.sucursal = TextoCampo(QStringLiteral("SUCURSAL"));
    e.numero = TextoCampo(QStringLiteral("NUMERO"));
    e.letra = TextoCampo(QStringLiteral("LETRA"));
    e.impDesde = TextoCampo(QStringLiteral("IMPDESDE"));
    e.impHasta = TextoCampo(QStringLiteral("IMPHASTA"));
    e.archivo = m_archivo;
    return e;
}

// Checks the period, then each amount bound, then writes. It returns true only when writeHTML ends
// with a result other than Ocupado. It returns false without writing on a write already under way,
// a bad date or amount, or a folder that could not be made. It returns false after writing when
// the writer answers Ocupado.
bool frmBSC01::EscribirInforme(EscritorInformes& escritor, const PedidoInforme& pedido, report::HostReporte& host)
{
    // The writer lets events run while it writes: a second request then would write the same file.
    if (m_escribiendo)
        return false;
    // Dates are checked before amounts, and the operator sees only the first problem found.
    if (!EsFechaValida(pedido.FechaDesde) || !EsFechaValida(pedido.FechaHasta)) {
        ui::dialogs().MsgBox(QStringLiteral("El período ingresado no es válido (día/mes/año)."), ui::vbInformation,
                             QStringLiteral("Aviso al operador..."));
        return false;
    }
    // A bound that is no amount is never dropped: the report would look filtered and not be.
    for (const QString& cota : {pedido.pImpDesde, pedido.pImpHasta}) {
        // AvisoImporte gives an empty text for a bound that reads as an amount; any other text is
        // shown as it is and stops the request.
        if (const QString aviso = AvisoImporte(cota); !aviso.isEmpty()) {
            ui::dialogs().MsgBox(aviso, ui::vbInformation, QStringLiteral("Aviso al operador..."));
            return false;
        }
    }
    // The form's own folder, its file m_archivo and m_partes are used only when the form itself is
    // the host; another host keeps the request's file name.
    const bool propio = &host == static_cast<report::HostReporte*>(this);
    PedidoInforme p = pedido;
    if (propio) {
        if (!PrepararCarpeta())
            return false;
        p.strNombreArchivo = m_archivo;
    }
    m_escribiendo = true;
    // m_leyendo is cleared before writing, so m_terminoAlLeer later says whether it was set while
    // the writer let events run.
    m_leyendo = false;
    if (propio)
        m_partes.Comenzar(p.strNombreArchivo);
    report::ResultadoListado resultado = report::ResultadoListado::Fallido;
    try {
        const ui::QuedaSinHacer sinTerminar(QStringLiteral("El informe quedó sin terminar. Reintentar vuelve a "
                                                           "escribirlo entero; Abortar o Ignorar lo dejan sin "
                                                           "terminar y el tablero sigue."));
        resultado = escritor.writeHTML(p, host);
    } catch (...) {
        m_escribiendo = false;
        m_partes.escribiendo = false;
        m_resultado = report::ResultadoListado::Fallido;
        throw;
    }
    m_escribiendo = false;
    m_partes.escribiendo = false;
    // An Ocupado answer leaves m_resultado as it was, and the caller shows nothing.
    if (resultado == report::ResultadoListado::Ocupado)
        return false;
    m_resultado = resultado;
    m_terminoAlLeer = m_leyendo;
    return true;
}

// An existing folder answers at once. Otherwise CrearCarpeta is tried in a loop, and each
// ado::Error goes to TratarError naming the report file. Only a Retry answer tries again; any
// other answer returns false.
bool frmBSC01::PrepararCarpeta()
{
    if (m_carpetaPropia.Existe())
        return true;
    const ui::QuedaSinHacer sinInforme(QStringLiteral(
        "El informe no se generó. Reintentar vuelve a intentarlo; Abortar o Ignorar dejan el tablero como estaba."));
    for (;;) {
        try {
            CrearCarpeta();
            return true;
        } catch (const ado::Error& e) {
            if (suite::Utilidades::TratarError(
                    ado::Error(e.Number, QStringLiteral("No se puede crear el archivo %1: %2")
                                             .arg(QString::fromLatin1(kArchivoInforme), e.Description)),
                    QStringLiteral("Generar"))
                != ui::vbRetry)
                return false;
        }
    }
}

ui::LugarDelError frmBSC01::LugarDelPedido(const QWidget* ventana, const QString& cuenta)
{
    // An empty account names the root; account "1.1" gives "Cuenta 1.1".
    return ui::lugarEn(ventana, cuenta.isEmpty() ? QString::fromLatin1(kTextoRaiz) : QStringLiteral("Cuenta ") + cuenta);
}

// Ignored while a report is being written. An empty node asks for the general plan; any other node
// asks for its account, with the node made visible first. A node with zero children counts as a
// leaf.
void frmBSC01::TreeV_NodeClick(const ui::Node& Node)
{
    if (m_escribiendo)
        return;
    ui::Routine r(QString(), ui::silently(ui::vbIgnore));
    PedidoInforme pedido;
    if (Node.isNothing()) {
        r.step([&] { pedido = PedidoPlanGeneral(Estado()); });
    } else {
        QString cuenta, titulo;
        bool hoja = false;
        r.steps({
            [&] { cuenta = CodigoDeClave(Node.Key()); },
            [&] { ui::Node(Node).EnsureVisible(); },
            [&] {
                titulo = Node.Text();
                hoja = Node.Children() == 0;
            },
            [&] { pedido = PedidoDeCuenta(Estado(), cuenta, titulo, hoja); },
        });
    }
    bool escrito = false;
    // escrito stays false unless this step completes with a written report, so MostrarInforme runs
    // only after one.
    r.step([&] { escrito = EscribirInforme(Escritor(), pedido, *this); });
    if (escrito)
        MostrarInforme();
}

// Repeats the request for the account kept in FCuenta, FTitulo and FEsHoja with the filters as
// they are now. Unlike the tree click it does not go through a Routine, so an exception from the
// writer reaches the caller.
void frmBSC01::CmdActualizar_Click()
{
    if (m_escribiendo)
        return;
    if (EscribirInforme(Escritor(), PedidoActualizar(Estado(), FCuenta, FTitulo, FEsHoja), *this))
        MostrarInforme();
}

void frmBSC01::NavegarArchivo(const QString& ruta)
{
    tablero::NavegarArchivo(*wbExplorer, ruta);
}

} // namespace tablero
