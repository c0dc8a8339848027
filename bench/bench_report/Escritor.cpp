/*
 * Runs the report-writer benchmark, both as a parent that starts fresh child processes and as
 * those children. Hijo sends a child command (the --escritor flag, a figure name and its
 * arguments) to informe, desnudo, recordset or centros. Each child connects through the program's
 * start-up, times one piece of work and prints its figures with bench::report. Medir must run
 * informe before desnudo and recordset for the same type and tax flag, because informe writes the
 * report's movement query to the file the other two read. MedirCentros compares a consolidated
 * report with one split by centre and checks the counts it parses from the written pages.
 */
#include "Escritor.h"

#include "common/FreshProcess.h"
#include "core/Startup.h"
#include "core/TaxBook.h"
#include "data/DB_Dll.h"
#include "report/ArchivoListado.h"
#include "report/ClassHTML.h"
#include "schema/DemoDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace escritor {
namespace {

// The first argument of a child run; Hijo returns nullopt for any argument list that does not
// start with it.
constexpr char kHijo[] = "--escritor";

// A window that only lets events run; with `esperar`, it waits for the report's reads as the dashboard does
// (each read on the engine's reader aside, its events running meanwhile).
class HostBench : public report::HostReporte {
public:
    bool cancelado = false;
    bool esperar = false;
    // True only in centros, so the report waits for its reads as the dashboard does; informe
    // leaves it false.
    bool EsperaLecturas() const override { return esperar; }
    void setCancelado(bool v) override { cancelado = v; }
    bool Cancelado() const override { return cancelado; }
    // No window exists, so title, busy and progress calls do nothing.
    void setUltimoReporte(const QString&, const QString&, bool) override {}
    void MostrarOcupado() override {}
    void DibujarProgreso(double) override {}
    // The one hook that does work: pending events run whenever the writer yields.
    void ProcesarEventos() override { QCoreApplication::processEvents(); }
};

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

bool conectar(const QString& base)
{
    QString conexion;
    // Opens the program's global connection on base as the admin user with an empty password;
    // success is read from gOpenFlag.
    ModGlobal::Inicializar(false, QStringLiteral("@Server=sqlite;@DbName=%1;@Usuario=%2;@Password=;")
                                      .arg(base, QLatin1String(schema::kAdminUser)),
                           conexion, 3);
    return gDB().gOpenFlag;
}

// Every cost centre of the company, as the dashboard lists them all chosen.
QStringList centrosDeLaEmpresa()
{
    QStringList codigos;
    ado::Recordset rs;
    // A failed query leaves the list empty, which MedirCentros rejects through its check that more
    // than one centre was chosen.
    if (gDB().AbrirRecordset(QStringLiteral("SELECT codigo FROM TA_CCOSTO ORDER BY codigo"), rs))
        for (; !rs.EOF(); rs.MoveNext())
            codigos << rs.Fields(0).Value().toText();
    return codigos;
}

report::ParametrosListado parametros(int tipo, const QString& pagina)
{
    // tipo indexes this table directly, so it must be 0 to 3.
    static const char* const titulos[] = {"Consolidado", "Abierto por Unidad de Negocio", "Abierto por Centro de Costo",
                                          "Abierto por Unidad de Negocio y Centro de Costo"};
    report::ParametrosListado p;
    p.TituloListado = QString::fromLatin1(titulos[tipo]);
    p.strNombreArchivo = pagina;
    p.Titulo = QStringLiteral("Banco cuenta recaudadora");
    p.Cuenta = QString::fromLatin1(schema::kBenchAccount);
    p.EsHoja = true;
    // The period spans the demo database from its first day to its last.
    p.FechaDesde = schema::DemoFirstDay().toString(QStringLiteral("dd/MM/yyyy"));
    p.FechaHasta = schema::DemoLastDay().toString(QStringLiteral("dd/MM/yyyy"));
    p.eTipoListado = tipo;
    // Type 1 is limited to the one business unit; type 3 gets every centre of the company.
    if (tipo == 1)
        p.eUnidadesNegocio = QStringList{QString::fromLatin1(schema::kBusinessUnit)};
    if (tipo == 3)
        p.eCentrosCostos = centrosDeLaEmpresa();
    return p;
}

// The report written, then its movement query kept in `consulta` for the other figures.
int informe(const QString& base, int tipo, bool iva, const QString& consulta)
{
    QTemporaryDir dir;
    if (!conectar(base))
        return 1;
    QStringList sentencias;
    // Logs every statement on the connection, including those this run asks after the report.
    gDB().gCnn.setStatementLog([&](const QString& s) { sentencias << s; });
    HostBench host;
    report::ClassHTML html;
    html.ColIVA = iva;
    html.setHost(&host);
    const report::ParametrosListado p = parametros(tipo, dir.filePath(QStringLiteral("BSC01.htm")));
    // Marked after connecting and building the parameters (a query of its own for type 3), so
    // memory and time are the writer's.
    bench::markIdle();
    QElapsedTimer t;
    t.start();
    if (html.writeHTML(p) != report::ResultadoListado::Completo)
        return 1;
    bench::report(QStringLiteral("informe"), ms(t));
    bench::report(QStringLiteral("informe-mem"), bench::peakAboveIdleMiB());
    bench::report(QStringLiteral("sentencias"), double(sentencias.size()));
    // The report's own statements end with its movement query; what this run asks afterwards is not the report's.
    const QString listado = sentencias.last();
    // The number of the report's own statements, used below for the per-row total.
    const qsizetype delListado = sentencias.size();
    QFile f(consulta);
    // The parent names this file; desnudo and recordset read it in their own processes.
    bench::Exigir(f.open(QIODevice::WriteOnly) && f.write(listado.toUtf8()) >= 0,
                  QStringLiteral("the report's query was not kept"));
    if (!iva)
        return 0;
    // The tax-book column answered with one query per row, timed on a sample of rows and scaled; the account's
    // tax book must hold lines, or the figure would be that of an empty one.
    const qint64 enElLibro = gDB().gCnn.Query(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE CUENTA = '%1' "
                                                             "AND LIVA_TIPO IS NOT NULL")
                                                  .arg(p.Cuenta)).rows.at(0).at(0).toLong();
    bench::Exigir(enElLibro > 0, QStringLiteral("the account's tax book is empty"));
    ado::Recordset rs;
    // Reopens the movement query to feed one tax-book lookup per row.
    gDB().AbrirRecordset(listado, rs);
    const qint64 filas = rs.RecordCount();
    bench::Exigir(filas > 0, QStringLiteral("the report's query read no row"));
    // With 50,000 rows, 2,000 are sampled; if they take 400 ms, the figure is 400 / 2,000 × 50,000
    // = 10,000 ms.
    const int muestra = int(std::min<qint64>(filas, 2000));
    QElapsedTimer m;
    m.start();
    for (int i = 0; i < muestra && !rs.EOF(); ++i, rs.MoveNext())
        ModGlobal::ValidaTCRegistraciones(rs[QStringLiteral("TC")].toText(), rs[QStringLiteral("Sucursal")].toText(),
                                          rs[QStringLiteral("Numero")].toText(), rs[QStringLiteral("Letra")].toText(),
                                          rs[QStringLiteral("Tipo_Reg")], rs[QStringLiteral("numero asiento")].toText(),
                                          rs[QStringLiteral("Mes_Operativo")].toText(), p.Cuenta,
                                          rs[QStringLiteral("Importe")].toCurrency());
    bench::report(QStringLiteral("porfila"), muestra > 0 ? ms(m) / muestra * double(filas) : 0);
    // The report's statements but one, plus one query per row: 12 statements and 50,000 rows give
    // 50,011.
    bench::report(QStringLiteral("porfila-sentencias"), double(delListado - 1 + filas));
    return 0;
}

QString leer(const QString& archivo)
{
    QFile f(archivo);
    // An unreadable file gives an empty string.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

sqlite3* handleOf(ado::Connection& cn)
{
    const QVariant v = cn.database().driver()->handle();
    return *static_cast<sqlite3* const*>(v.constData());
}

// Every row and column of the query read as text, as a page writer would need them, on the program's own
// connection (its collations and functions), nothing else.
int desnudo(const QString& base, const QString& consulta)
{
    if (!conectar(base))
        return 1;
    const QByteArray texto = leer(consulta).toUtf8();
    // The program's own connection, so the query can use the collations and functions it
    // registered.
    sqlite3* db = handleOf(gDB().gCnn);
    QElapsedTimer t;
    // The timer covers prepare, stepping and reading, but not connecting.
    t.start();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, texto.constData(), int(texto.size()), &st, nullptr) != SQLITE_OK)
        return 1;
    qint64 filas = 0;
    qint64 bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            bytes += sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) ? 1 : 0);
        ++filas;
    }
    sqlite3_finalize(st);
    bench::Exigir(filas > 0, QStringLiteral("bare SQLite read no row of the report's query"));
    bench::report(QStringLiteral("desnudo"), ms(t));
    bench::report(QStringLiteral("filas"), double(filas));
    // Testing bytes keeps the reads in use.
    return bytes >= 0 ? 0 : 1;
}

// The data layer's part: the same query opened into a recordset (every row read into memory).
int recordset(const QString& base, const QString& consulta)
{
    if (!conectar(base))
        return 1;
    const QString texto = leer(consulta);
    ado::Recordset rs;
    QElapsedTimer t;
    t.start();
    // The whole open is timed, every row loaded into memory; an empty result is caught by the
    // check below.
    gDB().AbrirRecordset(texto, rs);
    bench::report(QStringLiteral("recordset"), ms(t));
    bench::report(QStringLiteral("recordset-filas"), double(rs.RecordCount()));
    bench::Exigir(rs.RecordCount() > 0, QStringLiteral("the recordset of the report's query has no row"));
    return 0;
}


// What a page of the report says, counted over its parts: the movement rows, the centre sub-rows, and those of
// them that show a share.
struct Cuenta {
    qint64 filas = 0;
    qint64 subfilas = 0;
    qint64 conParte = 0;
};

Cuenta contar(const QString& informe)
{
    // A centre sub-row whose cells read 0, empty and 0 and close the row shows no share; lines
    // keep their trailing "\r" because pages are split on '\n' only.
    static const QByteArray sinParte = "<TD CLASS=TableRowAbierto align=right>0</TD><TD CLASS=TableRowAbierto></TD>"
                                       "<TD CLASS=TableRowAbierto align=right>0</TD></TR>";
    Cuenta c;
    // Parts are numbered from 1 until RutaDeParte names a file that cannot be opened.
    for (int parte = 1;; ++parte) {
        QFile f(report::RutaDeParte(informe, parte));
        if (!f.open(QIODevice::ReadOnly))
            break;
        bool subfila = false;
        for (const QByteArray& linea : f.readAll().split('\n')) {
            // subfila still holds the previous line's test, so this judges the line that follows a
            // centre-row opener.
            if (subfila && !linea.endsWith(sinParte + '\r'))
                ++c.conParte;
            subfila = linea.startsWith("<TR bgcolor= #f0cac1>");
            c.subfilas += subfila ? 1 : 0;
            // A movement row is a line that is exactly "<TR>" and its carriage return.
            c.filas += linea == "<TR>\r" ? 1 : 0;
        }
    }
    return c;
}

// The report of the benchmark account in listing type 0 or 3, its reads waited for as the dashboard waits.
int centros(const QString& base, int tipo)
{
    QTemporaryDir dir;
    if (!conectar(base))
        return 1;
    qint64 sentencias = 0;
    gDB().gCnn.setStatementLog([&](const QString&) { ++sentencias; });
    HostBench host;
    host.esperar = true;
    report::ClassHTML html;
    html.setHost(&host);
    const report::ParametrosListado p = parametros(tipo, dir.filePath(QStringLiteral("BSC01.htm")));
    bench::markIdle();
    // CPU milliseconds before the writer runs; the difference after it is the report's CPU time.
    const double cpu = bench::cpuMs();
    QElapsedTimer t;
    t.start();
    if (html.writeHTML(p) != report::ResultadoListado::Completo)
        return 1;
    bench::report(QStringLiteral("informe"), ms(t));
    bench::report(QStringLiteral("cpu"), bench::cpuMs() - cpu);
    bench::report(QStringLiteral("informe-mem"), bench::peakAboveIdleMiB());
    bench::report(QStringLiteral("sentencias"), double(sentencias));
    // The pages are parsed after the figures are taken, so counting stays out of them.
    const Cuenta c = contar(p.strNombreArchivo);
    bench::report(QStringLiteral("filas"), double(c.filas));
    bench::report(QStringLiteral("subfilas"), double(c.subfilas));
    bench::report(QStringLiteral("con-parte"), double(c.conParte));
    // 0 for type 0, which chooses no centres.
    bench::report(QStringLiteral("centros"), double(p.eCentrosCostos.size()));
    return 0;
}

QString numero(double v, int decimales = 0)
{
    // English grouping and rounding: 12345.6 with no decimals becomes "12,346".
    return QLocale(QLocale::English).toString(v, 'f', decimales);
}

} // namespace

std::optional<int> Hijo(const QStringList& a)
{
    // Needs the flag, a figure name and at least two arguments; nullopt tells the caller this is
    // not a child run.
    if (a.size() < 4 || a.at(0) != QLatin1String(kHijo))
        return std::nullopt;
    const QString figura = a.at(1);
    // informe needs exactly six arguments: flag, name, base, type, "1" for the tax column, and the
    // query file.
    if (figura == QLatin1String("informe") && a.size() == 6)
        return informe(a.at(2), a.at(3).toInt(), a.at(4) == QLatin1String("1"), a.at(5));
    if (figura == QLatin1String("desnudo"))
        return desnudo(a.at(2), a.at(3));
    if (figura == QLatin1String("recordset"))
        return recordset(a.at(2), a.at(3));
    if (figura == QLatin1String("centros"))
        return centros(a.at(2), a.at(3).toInt());
    // 2 for an unknown figure, or for informe with the wrong number of arguments.
    return 2;
}

void Medir(const QString& base, int corridas, const QString& carpeta, QTextStream& out)
{
    out << "  the writer alone (no window), " << corridas << " fresh processes per figure (first / median):" << Qt::endl;
    // Types 0 and 1, each without and with the tax column: four combinations.
    for (int tipo : {0, 1}) {
        for (bool iva : {false, true}) {
            // One query file per combination, so desnudo and recordset read the query this informe
            // just wrote.
            const QString consulta = carpeta + QStringLiteral("/consulta-%1-%2.sql").arg(tipo).arg(int(iva));
            QMap<QString, bench::Runs> f =
                bench::runFresh({QLatin1String(kHijo), QStringLiteral("informe"), base, QString::number(tipo),
                                 QString::number(int(iva)), consulta},
                                corridas);
            const QMap<QString, bench::Runs> d =
                bench::runFresh({QLatin1String(kHijo), QStringLiteral("desnudo"), base, consulta}, corridas);
            const QMap<QString, bench::Runs> r =
                bench::runFresh({QLatin1String(kHijo), QStringLiteral("recordset"), base, consulta}, corridas);
            // The bare read's row count is the reference for the recordset check below.
            const double filas = bench::Figura(d, QStringLiteral("filas")).first();
            bench::Exigir(bench::Figura(r, QStringLiteral("recordset-filas")).first() == filas,
                          QStringLiteral("the recordset and bare SQLite read other rows of the report's query"));
            out << "    type=" << tipo << " iva=" << int(iva) << " rows=" << numero(d.value(QStringLiteral("filas")).first())
                << "  report " << bench::firstAndMedian(f.value(QStringLiteral("informe")), 0) << " ms ("
                << bench::firstAndMedian(f.value(QStringLiteral("informe-mem")), 0) << " MiB above idle)"
                << "  bare SQLite " << bench::firstAndMedian(d.value(QStringLiteral("desnudo")), 0) << " ms"
                << "  recordset " << bench::firstAndMedian(r.value(QStringLiteral("recordset")), 0) << " ms"
                << "  statements " << numero(f.value(QStringLiteral("sentencias")).first());
            // The per-row figures exist only when the tax column was written.
            if (iva)
                out << "  (per-row tax book: " << numero(f.value(QStringLiteral("porfila-sentencias")).first())
                    << " statements, ~" << numero(f.value(QStringLiteral("porfila")).median())
                    << " ms for its queries alone)";
            out << Qt::endl;
        }
    }
}

} // namespace escritor

namespace escritor {

void MedirCentros(const QString& base, int corridas, QTextStream& out)
{
    out << "  unit and centre (type 3, every centre of the company chosen) against consolidated (type 0), the writer "
           "waiting for its reads as the dashboard does, "
        << corridas << " fresh processes per figure (first / median):" << Qt::endl;
    // Each type's figures are kept for the cross-checks after the loop.
    QMap<int, QMap<QString, bench::Runs>> medidos;
    for (int tipo : {0, 3}) {
        const QMap<QString, bench::Runs> f = bench::runFresh(
            {QLatin1String(kHijo), QStringLiteral("centros"), base, QString::number(tipo)}, corridas);
        medidos[tipo] = f;
        out << "    type=" << tipo << " rows=" << numero(bench::Figura(f, QStringLiteral("filas")).first());
        if (tipo == 3)
            out << " centre rows=" << numero(bench::Figura(f, QStringLiteral("subfilas")).first()) << " ("
                << numero(bench::Figura(f, QStringLiteral("con-parte")).first()) << " with a share)";
        out << "  report " << bench::firstAndMedian(f.value(QStringLiteral("informe")), 0) << " ms (CPU "
            << bench::firstAndMedian(f.value(QStringLiteral("cpu")), 0) << " ms, "
            << bench::firstAndMedian(f.value(QStringLiteral("informe-mem")), 0) << " MiB above idle)  statements "
            << numero(bench::Figura(f, QStringLiteral("sentencias")).first()) << Qt::endl;
    }
    // Both list every line of the account; type 3 adds a centre row per line and centre, some with a share.
    const double filas = bench::Figura(medidos[0], QStringLiteral("filas")).first();
    const double subfilas = bench::Figura(medidos[3], QStringLiteral("subfilas")).first();
    const double conParte = bench::Figura(medidos[3], QStringLiteral("con-parte")).first();
    // Both types must list the same non-zero number of movement rows.
    bench::Exigir(filas > 0 && bench::Figura(medidos[3], QStringLiteral("filas")).first() == filas,
                  QStringLiteral("types 0 and 3 listed other lines of the account"));
    const double centros = bench::Figura(medidos[3], QStringLiteral("centros")).first();
    // 500 lines and 12 centres must give exactly 6,000 centre rows.
    bench::Exigir(centros > 1 && subfilas == filas * centros,
                  QStringLiteral("type 3 wrote %1 centre rows for %2 lines and %3 centres").arg(subfilas).arg(filas).arg(centros));
    // Some but not all centre rows must show a share, or the comparison would miss one kind of
    // row.
    bench::Exigir(conParte > 0 && conParte < subfilas,
                  QStringLiteral("%1 of the %2 centre rows show a share: the set-up gave the lines none, or all")
                      .arg(conParte).arg(subfilas));
    // The ratio compares the medians of the two types' report times.
    const double cero = medidos[0].value(QStringLiteral("informe")).median();
    const double tres = medidos[3].value(QStringLiteral("informe")).median();
    out << "    type 3 / type 0: " << numero(cero > 0 ? tres / cero : 0, 2) << "  (goal: within 2)" << Qt::endl;
}

} // namespace escritor
