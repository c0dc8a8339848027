#pragma once
// Releasing a side's unmarked lines: their registration rows are deleted in one transaction (with their link
// rows and their IDs in the other side's link lists), so that other reconciliations can take the journal
// lines, and the other side's rows in the session stop naming them. Reloading the side is the caller's; then
// the other side keeps only what a reload would list (SoloLoQueLaRecargaLista).

#include "OperadorPaso.h"
#include "Store.h"
#include "SesionConciliacion.h"

namespace conciliacion {

struct ResultadoLiberar {
    Resultado estado = Resultado::Hecho;    // Finalizada: the store found it finalized, nothing was released
    std::vector<qint64> liberadas;          // IDs released; none when the write failed or was refused
};

class PasoLiberar {
public:
    PasoLiberar(ReconciliationStore& store, SesionConciliacion& sesion);

    // Releases the unmarked rows of the side, in list order; with `elegida`, only those at the positions it
    // accepts (the selected rows).
    ResultadoLiberar Ejecutar(qint64 numero, Lado lado, OperadorPaso& operador,
                              const std::function<bool(qsizetype posicion)>& elegida = {});

    // Once the released side is reloaded: the rows of `lado` (the other side) a reload would not list leave the
    // session, as a reopen would leave them out, so that both sides' totals count the same lines. With reconciled
    // lines shown (`incluirConciliadas`) a reload lists them all and nothing leaves. A row whose mark the operator
    // changed and did not save stays. Only the IDs a reload lists are read, a block at a time, whatever the size of
    // the lists. How many rows left; the caller regroups when any did.
    qsizetype SoloLoQueLaRecargaLista(qint64 numero, Lado lado, bool incluirConciliadas);

private:
    ReconciliationStore& m_store;
    SesionConciliacion& m_sesion;
};

} // namespace conciliacion
