#pragma once
// The cost-centre shares of the movement report by unit and centre: a line's share of a centre is looked up in
// memory among that centre's shares of the report's lines, read in one statement the first time the centre is
// asked for, rather than asked of the share view line by line (thousands of statements, each a round trip to a
// server). The lookup finds what the view itself finds for the line: a share whose voucher type, branch,
// number, letter and account equal the line's as the database compares texts, a value the line lacks standing
// for an empty text and a value the share lacks matching no line; of several shares of a line, the first the
// view gives.

#include "Desgloses.h"
#include "Listado.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <optional>

namespace report::detalle {

struct ParteDeCentro {
    ado::Variant porcentaje;
    ado::Variant importecc;
};

class PartesPorCentro {
public:
    // A line of the report, in the form its shares are found by.
    struct Linea {
        QString tc, sucursal, numero, letra, cuenta;
        friend bool operator==(const Linea&, const Linea&) = default;
    };
    // A line being written: found once among the shares read so far, again only after another centre's read.
    class Busqueda {
    public:
        explicit Busqueda(Linea linea) : m_linea(std::move(linea)) {}

    private:
        friend class PartesPorCentro;
        Linea m_linea;
        const QVector<std::optional<ParteDeCentro>>* m_partes = nullptr;
        int m_lecturas = -1;
    };

    // The shares of `centros` (the report's list, in order) for the movement rows of `movimientos` (read
    // through, then put back on the first row): when the rows name few vouchers, a centre's shares are read for
    // those vouchers alone.
    PartesPorCentro(Listado& l, ado::Recordset& movimientos, const QVector<Centro>& centros);

    // The current movement row of `f`.
    static Busqueda LineaDe(Campos& f);
    // The line's share of the list's centre at `centro`; nullptr when the view holds none. Reads that centre's
    // shares on the first call for it, or for another with the same code (ConsultaFallida or ListadoCancelado
    // as Listado::Abrir).
    const ParteDeCentro* Parte(qsizetype centro, Busqueda& linea);

private:
    void leer(qsizetype centro);

    Listado& m_l;
    const QVector<Centro>& m_centros;
    QString m_numeros;                  // " and numero in (...)" when the rows name few vouchers, else ""
    QVector<qsizetype> m_leidoComo;     // each centre's first place in the list with its code: read once
    QVector<bool> m_leido;
    int m_lecturas = 0;
    // By line, its first share in each centre of the list (by the place the centre is read as).
    QHash<Linea, QVector<std::optional<ParteDeCentro>>> m_partes;
};

size_t qHash(const PartesPorCentro::Linea& linea, size_t semilla = 0);

} // namespace report::detalle
