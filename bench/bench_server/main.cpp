// Reading many rows of text on the SQL Server road, through the program's own connection, Qt's ODBC driver and
// the real FreeTDS, from the test library's stand-in (its answer written once, before the clock starts): each
// run of a figure is a fresh process, and the parent prints the first run and the median of all.
//   today     the values as Qt's driver reads them (one-byte text into a buffer of the column's declared size),
//             the way the program read before it read texts whole; ASCII texts, which that way reads whole
//   whole     the program's read (Connection::Query) of the same rows: every text as UTF-16, in parts if need be
//   spanish   the program's read of a 255-character Spanish text in each row (today's way reads these as NULL)
// Goal: whole within 1.2x today's, first run and median. Memory is the peak resident size above the idle mark,
// taken once the connection is open. Each child checks that it read every row, each text whole.
// Usage: bench_server [--runs N] [--small]   (100,000 rows of a varchar(255) column and a varchar(15) one;
// --small: one run of each figure on 2,000 rows, for CI). Without Qt's ODBC plugin or FreeTDS it says so and
// ends with 77, which CTest reads as skipped.

#include "common/FreshProcess.h"
#include "platform/ado/FreeTdsDePrueba.h"
#include "platform/ado/TdsStandIn.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "platform/ado/NationalText.h"
#include "platform/ado/Recordset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int kSkipped = 77;
const QString kRead = QStringLiteral("SELECT CUENTA, OBSERVACION FROM V_MV_CPTE_OBSERV");

// The observation of row `i`: 255 characters, ASCII or Spanish.
QString observacion(int i, bool spanish)
{
    const QString frase = spanish ? QStringLiteral("Depósito pendiente de acreditación en la cuenta corriente del año, "
                                                   "señas y diferencias a revisar con el extracto bancario; ")
                                  : QStringLiteral("Deposito pendiente de acreditacion en la cuenta corriente del "
                                                   "ano, senas y diferencias a revisar con el extracto bancario; ");
    QString texto = QStringLiteral("%1 ").arg(i, 7, 10, QLatin1Char('0'));
    while (texto.size() < 255)
        texto += frase;
    return texto.left(255);
}

// One figure in this process: the stand-in answers `rows` rows, the connection opens, and the clock runs over
// the read alone.
int child(const QString& figure, int rows)
{
    QTemporaryDir folder;
    const QString why = FreeTdsDePrueba::Preparar(folder.path());
    bench::Exigir(folder.isValid() && why.isEmpty(), QStringLiteral("the SQL Server road cannot run: %1").arg(why));
    const bool spanish = figure == QLatin1String("spanish");
    TdsStandIn standIn;
    bench::Exigir(standIn.port() != 0, QStringLiteral("the stand-in could not listen"));
    QList<QStringList> answer;
    answer.reserve(rows);
    for (int i = 0; i < rows; ++i)
        answer.append({QStringLiteral("1101"), observacion(i, spanish)});
    standIn.answer(kRead,
                   QList<TdsStandIn::Column>{{QStringLiteral("CUENTA"), TdsStandIn::Columns::SingleByte, 15},
                                             {QStringLiteral("OBSERVACION"), TdsStandIn::Columns::SingleByte, 255}},
                   answer);
    answer.clear();
    ado::Connection cn;
    cn.Open(standIn.connectionText());
    bench::markIdle();

    QVector<QVector<ado::Variant>> read;
    QElapsedTimer clock;
    clock.start();
    if (figure == QLatin1String("today")) {
        // As the program ran a read before: the statement runner with the text as a national value, then Qt's
        // values, each made the program's value.
        QSqlQuery q(cn.database());
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        bench::Exigir(q.prepare(QStringLiteral("{call sp_executesql(?)}")) && ado::ExecWithNationalText(q, kRead),
                      QStringLiteral("today's read did not run"));
        while (q.next()) {
            QVector<ado::Variant> row;
            row.reserve(2);
            for (int c = 0; c < 2; ++c) {
                const QVariant v = q.value(c);
                row.append(v.isNull() ? ado::Variant::Null() : ado::Variant(v.toString()));
            }
            read.append(std::move(row));
        }
    } else {
        read = cn.Query(kRead).rows;
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    const double peak = bench::peakAboveIdleMiB();

    bench::Exigir(read.size() == rows, QStringLiteral("%1: %2 rows read of %3").arg(figure).arg(read.size()).arg(rows));
    for (int i = 0; i < rows; ++i)
        bench::Exigir(read[i].value(1).type() == ado::VarType::String && read[i][1].toString() == observacion(i, spanish),
                      QStringLiteral("%1: row %2's text was not read whole").arg(figure).arg(i + 1));
    bench::report(figure, ms);
    bench::report(QStringLiteral("peak"), peak);
    return 0;
}

int principal(const QStringList& args)
{
    if (args.value(1) == QLatin1String("--child"))
        return child(args.value(2), args.value(3).toInt());
    QTextStream out(stdout);
    {
        QTemporaryDir folder;
        const QString why = FreeTdsDePrueba::Preparar(folder.path());
        if (!why.isEmpty()) {
            out << "Skipped: " << why << Qt::endl;
            return kSkipped;
        }
    }
    const bool small = bench::ModoPequeno(args);
    const int rows = small ? 2000 : 100000;
    const int runsAt = int(args.indexOf(QLatin1String("--runs")));
    const int runs = small ? 1 : runsAt > 0 ? std::max(1, args.value(runsAt + 1).toInt()) : 5;
    QMap<QString, bench::Runs> peaks;
    QMap<QString, bench::Runs> times;
    for (const char* figure : {"today", "whole", "spanish"}) {
        const QMap<QString, bench::Runs> got =
            bench::runFresh({QStringLiteral("--child"), QLatin1String(figure), QString::number(rows)}, runs);
        times.insert(QLatin1String(figure), bench::Figura(got, QLatin1String(figure)));
        peaks.insert(QLatin1String(figure), bench::Figura(got, QStringLiteral("peak")));
    }
    const bench::Runs& today = times[QStringLiteral("today")];
    const bench::Runs& whole = times[QStringLiteral("whole")];
    const double ratioFirst = today.first() > 0 ? whole.first() / today.first() : 0;
    const double ratioMedian = today.median() > 0 ? whole.median() / today.median() : 0;
    const bool met = ratioFirst <= 1.2 && ratioMedian <= 1.2;
    out << "read of " << rows << " rows (varchar(15), varchar(255)) through the stand-in, ms:" << Qt::endl;
    out << "  today (Qt's values, ASCII texts)     " << bench::firstAndMedian(today) << "  peak above idle "
        << bench::firstAndMedian(peaks[QStringLiteral("today")]) << " MiB" << Qt::endl;
    out << "  whole (the program's read, ASCII)    " << bench::firstAndMedian(whole) << "  peak above idle "
        << bench::firstAndMedian(peaks[QStringLiteral("whole")]) << " MiB" << Qt::endl;
    out << "  whole, Spanish texts (today: NULL)   " << bench::firstAndMedian(times[QStringLiteral("spanish")])
        << "  peak above idle " << bench::firstAndMedian(peaks[QStringLiteral("spanish")]) << " MiB" << Qt::endl;
    out << "  whole / today: first " << QString::number(ratioFirst, 'f', 2) << " / median "
        << QString::number(ratioMedian, 'f', 2) << "  goal <= 1.2x  " << (met ? "met" : "NOT MET") << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench::Principal([&] { return principal(app.arguments()); });
}
