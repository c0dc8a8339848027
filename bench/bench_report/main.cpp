// The movement report of a leaf account with many movements in the period (the benchmark account of the data
// generator), at 100,000 and 1,000,000 movements: the writer's figures (Escritor.cpp) and the report on screen
// in the dashboard (Pantalla.cpp); and type 3 (by unit and cost centre) against type 0 on the same account at
// 3,000 and 30,000 lines a side (6,000 and 60,000 movements). Every figure is measured in fresh processes (first
// run and median). One line in three of the account carries a tax-book amount, so the tax-book reading has rows
// to match; three lines in four carry cost-centre shares, so type 3 has shares to show.
// Usage: bench_report [--movements N[,N...]] [--runs N] [--only writer|screen|centres] [--small]
// Defaults: 3 runs; 100000,1000000 movements for the writer and the screen, 6000,60000 for the centres
// (--movements sets the sizes of all). --small: one run of each figure on 2,000 movements, checked (rows in the
// tax book, rows read, centre rows with shares), for CI.

#include "Escritor.h"
#include "Pantalla.h"

#include "common/FreshProcess.h"
#include "core/Startup.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/browser/WebBrowser.h"
#include "schema/DemoDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <utility>

namespace {

QString opcion(const QStringList& argumentos, const QString& nombre, const QString& valor)
{
    const qsizetype i = argumentos.indexOf(nombre);
    return i >= 0 && i + 1 < argumentos.size() ? argumentos.at(i + 1) : valor;
}

// The company with the benchmark account's lines; one line in three of it in the tax book (checked: a set-up
// that put no line there would measure an empty tax book).
void crearBase(const QString& archivo, int movimientos, QTextStream& out)
{
    schema::Options options;
    options.linesPerSide = movimientos / 2;
    QString error;
    QElapsedTimer t;
    t.start();
    bench::Exigir(schema::CreateCompanyDatabase(archivo, options, &error),
                  QStringLiteral("cannot create the database: ") + error);
    ado::Connection cn;
    cn.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite;Database =%1;UId=;Pwd=;").arg(archivo));
    const QString cuenta = QLatin1String(schema::kBenchAccount);
    const qint64 enLaCuenta =
        cn.Query(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE CUENTA = '%1'").arg(cuenta)).rows.at(0).at(0).toLong();
    qint64 enElLibro = -1;
    cn.Execute(QStringLiteral("UPDATE MV_ASIENTOS SET ESRESUMEN = 0, LIVA_TIPO = 'Ventas', Liva_Total = IMPORTE "
                              "WHERE CUENTA = '%1' AND [NUMERO ASIENTO] % 3 = 0")
                   .arg(cuenta),
               &enElLibro);
    bench::Exigir(enLaCuenta > 0 && enElLibro * 4 > enLaCuenta && enElLibro * 2 < enLaCuenta,
                  QStringLiteral("the set-up put %1 of the account's %2 lines in the tax book, not one in three")
                      .arg(enElLibro).arg(enLaCuenta));
    // Cost-centre shares, as the suite's share view gives them per voucher line: three lines in four share their
    // amount between the first two centres, 60 and 40 per cent (the account's two lines of one voucher give two
    // rows for each).
    qint64 conParte = -1;
    for (const auto& [centro, porcentaje] : {std::pair{"0001", 60}, std::pair{"0002", 40}})
        cn.Execute(QStringLiteral("INSERT INTO VT_ASIENTOS_CCOSTO1 (porcentaje, importecc, tc, sucursal, numero, letra, "
                                  "CCosto, cuenta) SELECT %1, ROUND(IMPORTE * %1 / 100.0, 4), TC, SUCURSAL, NUMERO, "
                                  "LETRA, '%2', CUENTA FROM MV_ASIENTOS WHERE CUENTA = '%3' AND [NUMERO ASIENTO] % 4 <> 0")
                       .arg(porcentaje)
                       .arg(QLatin1String(centro), cuenta),
                   &conParte);
    bench::Exigir(conParte * 2 > enLaCuenta && conParte < enLaCuenta,
                  QStringLiteral("the set-up gave %1 of the account's %2 lines a share").arg(conParte).arg(enLaCuenta));
    out << "database with " << QLocale(QLocale::English).toString(movimientos) << " movements on account "
        << schema::kBenchAccount << " (" << QLocale(QLocale::English).toString(enElLibro) << " lines in the tax book) in "
        << t.elapsed() << " ms" << Qt::endl;
}

int principal(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    web::WebBrowser::PrepararAplicacion();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("conccuentas"));
    const QStringList argumentos = app.arguments().mid(1);
    if (const std::optional<int> codigo = escritor::Hijo(argumentos))
        return *codigo;
    if (const std::optional<int> codigo = pantalla::Hijo(argumentos))
        return *codigo;

    QTextStream out(stdout);
    const bool pequeno = bench::ModoPequeno(argumentos);
    const int corridas = pequeno ? 1 : opcion(argumentos, QStringLiteral("--runs"), QStringLiteral("3")).toInt();
    const QString solo = opcion(argumentos, QStringLiteral("--only"), QString());
    QTemporaryDir dir;
    qputenv("CONCCUENTAS_HOME", dir.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());   // private to the user, as Qt wants it
    bench::Exigir(solo.isEmpty() || solo == QLatin1String("writer") || solo == QLatin1String("screen")
                      || solo == QLatin1String("centres"),
                  QStringLiteral("--only %1: writer, screen or centres").arg(solo));
    // The sizes of a group of figures: the small one, those asked for, or the group's own.
    const auto tamanos = [&](const char* propios) {
        return (pequeno ? QStringLiteral("2000") : opcion(argumentos, QStringLiteral("--movements"), QLatin1String(propios)))
            .split(',');
    };
    const auto medir = [&](const QStringList& tamanosDelGrupo, const std::function<void(const QString&)>& figuras) {
        for (const QString& n : tamanosDelGrupo) {
            const int movimientos = n.toInt();
            const QString base = dir.filePath(QStringLiteral("mov%1.db").arg(movimientos));
            bench::Exigir(movimientos >= 2, QStringLiteral("%1 movements: at least 2").arg(n));
            crearBase(base, movimientos, out);
            figuras(base);
            QFile::remove(base);
        }
    };
    if (solo != QLatin1String("centres"))
        medir(tamanos("100000,1000000"), [&](const QString& base) {
            if (solo.isEmpty() || solo == QLatin1String("writer"))
                escritor::Medir(base, corridas, dir.path(), out);
            if (solo.isEmpty() || solo == QLatin1String("screen"))
                pantalla::Medir(base, corridas, out);
        });
    if (solo.isEmpty() || solo == QLatin1String("centres"))
        medir(tamanos("6000,60000"), [&](const QString& base) { escritor::MedirCentros(base, corridas, out); });
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::Principal([&] { return principal(argc, argv); });
}
