// Reading a reconciliation's lines back into the lists.

#include "Store.h"
#include "Filas.h"
#include "StoreRows.h"

#include <limits>

namespace conciliacion {

namespace {

// Rows per query. A block shorter than this is taken as the last one, so the reading loops stop
// when a query returns fewer rows.
constexpr int kBloque = 4096;

// The columns the list rows are made of, a block of lines by ID within a run of IDs.
QString ConsultaBloque(Lado lado)
{
    const DescripcionLado& d = Describir(lado);
    // ID comes first because leerLineas reads the next block's start from the first column of the
    // last row. The range is exclusive at despuesDe and inclusive at hasta, the way TramoIds
    // bounds a run.
    return QStringLiteral("SELECT TOP %1 ID, FECHAMOV, VENCIMIENTO, TC, COMPROBANTE, IMPORTE, CONCEPTO, SECUENCIA, "
                          "MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, %2, TC_ORIGEN, CPTE_ORIGEN, %3 FROM %4 "
                          "WHERE IDCONCILIACION = ? AND ID > ? AND ID <= ? ORDER BY ID")
        .arg(kBloque)
        .arg(d.vinculo, d.marca, d.tabla);
}

} // namespace

WorkbenchRows ReconciliationStore::leerBloque(qint64 numero, Lado lado, bool incluirMarcadas, TramoIds tramo)
{
    return FilasDeLineas(cn().QueryBound(adaptar(ConsultaBloque(lado)), {NumeroTabla(numero), tramo.despuesDe, tramo.hasta}),
                         lado, incluirMarcadas);
}

void ReconciliationStore::leerLineas(qint64 numero, Lado lado, bool incluirMarcadas, TramoIds tramo,
                                     WorkbenchRows& filas)
{
    const QString consulta = adaptar(ConsultaBloque(lado));
    const QString numeroTabla = NumeroTabla(numero);
    // Each query starts after the last ID of the previous block. A side of exactly 4096 lines
    // therefore costs one more query, which comes back empty and ends the loop.
    for (;;) {
        const ado::RowSet bloque = cn().QueryBound(consulta, {numeroTabla, tramo.despuesDe, tramo.hasta});
        AgregarFilasDeLineas(bloque, lado, incluirMarcadas, filas);
        if (bloque.rows.size() < kBloque)
            return;
        // For example, a full block whose last ID is 9000 makes the next query ask for IDs above
        // 9000, up to tramo.hasta.
        tramo.despuesDe = bloque.rows.constLast().constFirst().toLong();
    }
}

WorkbenchRows ReconciliationStore::LeerBloque(qint64 numero, Lado lado, TramoIds tramo)
{
    // Marked lines are included, so a block-by-block load lists every registered line of the run.
    return leerBloque(numero, lado, true, tramo);
}

std::vector<qint64> ReconciliationStore::IdsDeLineas(qint64 numero, Lado lado, TramoIds tramo)
{
    const sql::Filas f(cn().QueryBound(adaptar(QStringLiteral("SELECT ID FROM ") + Describir(lado).tabla
                                               + QStringLiteral(" WHERE IDCONCILIACION = ? AND ID > ? AND ID <= ? "
                                                                "ORDER BY ID")),
                                       {NumeroTabla(numero), tramo.despuesDe, tramo.hasta}));
    std::vector<qint64> ids;
    ids.reserve(size_t(f.Cantidad()));
    for (qsizetype i = 0; i < f.Cantidad(); ++i)
        ids.push_back(f.Entero(i, 0));
    return ids;
}

void ReconciliationStore::IdsSinConciliar(qint64 numero, Lado lado,
                                          const std::function<void(const std::vector<qint64>&)>& bloque)
{
    const DescripcionLado& d = Describir(lado);
    const QString consulta = adaptar(QStringLiteral("SELECT TOP %1 ID, %2 FROM %3 WHERE IDCONCILIACION = ? AND ID > ? "
                                                    "ORDER BY ID")
                                         .arg(kBloque)
                                         .arg(d.marca, d.tabla));
    const QString numeroTabla = NumeroTabla(numero);
    // Starts below every possible ID so that the first query takes the lowest one.
    qint64 despuesDe = std::numeric_limits<qint64>::min();
    std::vector<qint64> ids;
    ids.reserve(kBloque);
    for (;;) {
        // The mark is judged as the list rows judge it (AgregarFilasDeLineas), not by the query.
        const sql::Filas f(cn().QueryBound(consulta, {numeroTabla, despuesDe}));
        ids.clear();
        for (qsizetype i = 0; i < f.Cantidad(); ++i)
            if (!f.Verdad(i, 1))
                ids.push_back(f.Entero(i, 0));
        // A block whose rows are all marked is not handed out, so bloque never receives an empty
        // vector.
        if (!ids.empty())
            bloque(ids);
        if (f.Cantidad() < kBloque)
            return;
        // The next block starts after the last row read, marked or not, because the filtering by
        // mark happens here rather than in the query.
        despuesDe = f.Entero(f.Cantidad() - 1, 0);
    }
}

WorkbenchRows ReconciliationStore::CargarLineas(qint64 numero, Lado lado, bool incluirConciliadas, TramoIds salvo)
{
    // The run left out splits the IDs in two: those below it and those above it, each read by its own range.
    constexpr qint64 kMenor = std::numeric_limits<qint64>::min();
    constexpr qint64 kMayor = std::numeric_limits<qint64>::max();
    WorkbenchRows filas;
    // When hasta is not above despuesDe, the run is empty and nothing is left out, so one range
    // covers every ID.
    if (salvo.hasta <= salvo.despuesDe) {
        leerLineas(numero, lado, incluirConciliadas, {kMenor, kMayor}, filas);
    } else {
        // For example, with salvo {100, 250} this reads the IDs up to 100 and the next call reads
        // those above 250, so IDs 101 to 250 are skipped.
        leerLineas(numero, lado, incluirConciliadas, {kMenor, salvo.despuesDe}, filas);
        leerLineas(numero, lado, incluirConciliadas, {salvo.hasta, kMayor}, filas);
    }
    return filas;
}

} // namespace conciliacion
