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

namespace report::detalle {

struct ParteDeCentro {
    ado::Variant porcentaje;
    ado::Variant importecc;
};

class PartesPorCentro {
public:
    // A line of the report, in the form its share is found by.
    struct Linea {
        QString tc, sucursal, numero, letra, cuenta;
        friend bool operator==(const Linea&, const Linea&) = default;
    };

    // For the movement rows of `movimientos` (read through, then put back on the first row): when they name few
    // vouchers, a centre's shares are read for those vouchers alone.
    PartesPorCentro(Listado& l, ado::Recordset& movimientos);

    // The current movement row of `f`.
    static Linea LineaDe(Campos& f);
    // The line's share of the centre; nullptr when the view holds none. Reads the centre's shares on its first
    // call for the centre (ConsultaFallida or ListadoCancelado as Listado::Abrir).
    const ParteDeCentro* Parte(const CodigoColumna& centro, const Linea& linea);

private:
    using Partes = QHash<Linea, ParteDeCentro>;
    Partes leer(const QString& centro);

    Listado& m_l;
    QString m_numeros;              // " and numero in (...)" when the rows name few vouchers, else ""
    QHash<QString, Partes> m_centros;   // by the centre's code as it goes into the statement
};

size_t qHash(const PartesPorCentro::Linea& linea, size_t semilla = 0);

} // namespace report::detalle
