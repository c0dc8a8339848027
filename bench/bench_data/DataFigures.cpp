/*
 * Runs one named benchmark figure inside the current process. RunFigure finds the name in kFigures
 * and opens the program's connection, either on the database or, for figures that write, on a
 * fresh copy. It then takes the raw SQLite handle out of that same connection and passes both to
 * the figure in a Run. Each data-layer figure has a "bare-" twin that does the same rows through
 * prepared statements on that handle, so the pair differ only in the layer. timed wraps the
 * measured span, checks the engine's change count when given a handle, and reports milliseconds
 * and peak memory; update and save seed their rows untimed first.
 */
#include "DataFigures.h"

#include "common/FreshProcess.h"
#include "platform/ado/Recordset.h"
#include "platform/sqlite/TsqlCompat.h"
#include "schema/DemoDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>
#include <sqlite3.h>
#include <functional>
#include <unistd.h>
#include <vector>

namespace benchdata {

namespace {

// The reconciliation the save figures write and update; kSaveLine and the DELETE in saveLinks
// spell the same 77 as literals, so all three must change together.
constexpr qint64 kSaveConciliacion = 77;
constexpr int kAmountPeriod = 2099;   // the period of the rows the insert and update figures write

QString recordsetQuery()
{
    // Both recordset figures run this exact text, so the parent can compare the row counts they
    // report.
    return QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE CUENTA = '%1'").arg(QLatin1String(schema::kBenchAccount));
}

sqlite3* handleOf(const ado::Connection& cn)
{
    // The SQLite driver's handle() holds a sqlite3* inside the QVariant; constData points at that
    // pointer, hence the cast to a pointer to pointer.
    const QVariant handle = cn.database().driver()->handle();
    return *static_cast<sqlite3* const*>(handle.constData());
}

bool bareExec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// One prepared statement bound and run once per row, in one transaction.
void bareRows(sqlite3* db, const char* sql, int rows, const std::function<void(sqlite3_stmt*, int)>& bind)
{
    // One transaction around every row, as executeAll gives the Execute figures, so both sides pay
    // a single commit.
    bareExec(db, "BEGIN");
    sqlite3_stmt* st = nullptr;
    // Length -1 makes SQLite read the text up to its terminating NUL.
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (int i = 0; i < rows; ++i) {
        bind(st, i);
        sqlite3_step(st);
        // Reset rewinds the statement for the next row; bind overwrites every parameter each time,
        // so bindings are never cleared.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bareExec(db, "COMMIT");
}

// Steps through every row and touches every column as the engine stored it; returns the rows read.
qint64 bareRead(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* st = nullptr;
    // A failed prepare returns -1, which the callers' rows > 0 check rejects.
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        return -1;
    qint64 rows = 0;
    qint64 touched = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            // Each column is read by its stored type, so the engine converts nothing.
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: touched += sqlite3_column_int64(st, i); break;
            case SQLITE_FLOAT: touched += qint64(sqlite3_column_double(st, i)); break;
            case SQLITE_NULL: break;
            // For text and blob the byte count and the text pointer are both fetched, so the value
            // is actually produced.
            default: touched += sqlite3_column_bytes(st, i) + (sqlite3_column_text(st, i) ? 1 : 0); break;
            }
        }
        ++rows;
    }
    sqlite3_finalize(st);
    // touched is compared so its sums cannot be dropped as unused.
    return touched == -1 ? -1 : rows;   // keeps the reads from being optimised away
}

// The amount of row i: cents that vary, so that no two statements share their text.
double amountOf(int i)
{
    // Row 0 gets 123.45, row 1 gets -12352/100 = -123.52, and row 2 gets 123.59: the sign
    // alternates and the cents grow by 7 each row.
    return (i % 2 ? -1 : 1) * (12345 + i * 7) / 100.0;
}

QString amountText(double amount)
{
    // Fixed two decimals, so 123.5 is written as "123.50".
    return QString::number(amount, 'f', 2);
}

QString amountInsert(int i)
{
    // Key columns period kAmountPeriod, month 1, entry number i, type 'N' and sequence 1 are the
    // ones amountUpdate matches, so every update finds its row.
    return QStringLiteral("INSERT INTO MV_ASIENTOSCCOSTO (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG, "
                          "SECUENCIA, Cuenta, CCosto, Porcentaje, Importe) VALUES (%1, 1, %2, 'N', 1, '9999', '01', "
                          "100.00, %3)")
        .arg(kAmountPeriod)
        .arg(i)
        .arg(amountText(amountOf(i)));
}

// The same row as amountInsert, with parameters 1 period, 2 entry number, 3 percentage and 4
// amount.
const char kBareInsert[] = "INSERT INTO MV_ASIENTOSCCOSTO (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG, "
                           "SECUENCIA, Cuenta, CCosto, Porcentaje, Importe) VALUES (?, 1, ?, 'N', 1, '9999', "
                           "'01', ?, ?)";

// Binds the values amountInsert writes as text, so the text and bare insert figures store
// identical rows.
void bindInsert(sqlite3_stmt* st, int i)
{
    sqlite3_bind_int64(st, 1, kAmountPeriod);
    sqlite3_bind_int64(st, 2, i);
    sqlite3_bind_double(st, 3, 100.0);
    sqlite3_bind_double(st, 4, amountOf(i));
}

// The row an update changes gets the amount of the next one.
QString amountUpdate(int i)
{
    // Row 0 goes from 123.45 to -123.52 and row 1 from -123.52 to 123.59, so each updated value
    // differs from the stored one.
    return QStringLiteral("UPDATE MV_ASIENTOSCCOSTO SET Importe = %1 WHERE PERIODO = %2 AND MES_OPERATIVO = 1 "
                          "AND [NUMERO ASIENTO] = %3 AND TIPO_REG = 'N' AND SECUENCIA = 1")
        .arg(amountText(amountOf(i + 1)))
        .arg(kAmountPeriod)
        .arg(i);
}

// Parameters: 1 new amount, 2 period, 3 entry number.
const char kBareUpdate[] = "UPDATE MV_ASIENTOSCCOSTO SET Importe = ? WHERE PERIODO = ? AND MES_OPERATIVO = 1 "
                           "AND [NUMERO ASIENTO] = ? AND TIPO_REG = 'N' AND SECUENCIA = 1";

void bindUpdate(sqlite3_stmt* st, int i)
{
    sqlite3_bind_double(st, 1, amountOf(i + 1));
    sqlite3_bind_int64(st, 2, kAmountPeriod);
    sqlite3_bind_int64(st, 3, i);
}

// ID, sequence and entry number come from the row index; reconciliation, account, month, period
// and type are fixed in the text.
const char kSaveLine[] = "INSERT INTO MV_CONCILIACION (ID, IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, "
                         "[NUMERO ASIENTO], PERIODO, TIPO_REG) VALUES (?, 77, '9999', ?, 1, ?, 2026, 'N')";

void bindSaveLine(sqlite3_stmt* st, int i)
{
    // IDs start at 1000001, matching the WHERE ID = ? that save and bareSave bind for the same i.
    sqlite3_bind_int64(st, 1, 1000001 + i);
    sqlite3_bind_int64(st, 2, i + 1);
    sqlite3_bind_int64(st, 3, i + 1);
}

// Parameters: 1 reconciled flag, 2 link text, 3 line ID, 4 reconciliation; IDCONCAUX copies the
// row's own ID. save binds it through ExecuteBound, bareSave prepares its UTF-8.
const QString kSaveUpdate = QStringLiteral("UPDATE MV_CONCILIACION SET CONCILIADO = ?, IDCONCAUX = ID, "
                                           "CONCILIADOCON = ? WHERE ID = ? AND IDCONCILIACION = ?");

// The work timed; a work that writes must change exactly `rows` rows (the engine's count of rows inserted,
// updated or deleted on the connection), or the figure would time something else.
void timed(const QString& name, const std::function<void()>& work, sqlite3* db = nullptr, qint64 rows = 0)
{
    // Taken before markIdle and the timer, so seeding writes done earlier by update, bareUpdate or
    // saveLinks are not counted.
    const sqlite3_int64 before = db ? sqlite3_total_changes64(db) : 0;
    bench::markIdle();
    QElapsedTimer t;
    t.start();
    work();
    // Nanoseconds to milliseconds; the check and reports below are outside the measured span.
    const double elapsed = t.nsecsElapsed() / 1e6;
    if (db) {
        // An insert on 2,000 lines must show exactly 2,000 more changes on this handle.
        const qint64 changed = sqlite3_total_changes64(db) - before;
        bench::Exigir(changed == rows, QStringLiteral("%1 changed %2 rows, not %3").arg(name).arg(changed).arg(rows));
    }
    bench::report(name, elapsed);
    bench::report(QStringLiteral("peak"), bench::peakAboveIdleMiB());
}

// Each text through Execute, in one transaction.
void executeAll(ado::Connection& cn, const QStringList& texts)
{
    // Without the explicit transaction each Execute would commit on its own.
    cn.BeginTrans();
    for (const QString& t : texts)
        cn.Execute(t);
    cn.CommitTrans();
}

QStringList texts(int lines, QString (*text)(int))
{
    QStringList all;
    all.reserve(lines);
    for (int i = 0; i < lines; ++i)
        all << text(i);
    return all;
}

// A fresh copy of the database for a run that writes, beside it, on disk before the run starts: the
// system writing the copy out meanwhile would slow the run by chance.
QString copyToWrite(const QString& file)
{
    const QString copy = file + QStringLiteral(".run");
    // The copy and its WAL, shared-memory and rollback-journal side files are removed first, so no
    // leftover journal meets the new copy.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(copy + QLatin1String(suffix));
    // QFile::copy does not overwrite an existing file, which the removals above make sure of.
    bench::Exigir(QFile::copy(file, copy), QStringLiteral("the database was not copied"));
    QFile written(copy);
    // fsync pushes the copy to disk now rather than during the timed work.
    if (written.open(QIODevice::ReadWrite))
        ::fsync(written.handle());
    return copy;
}

// cn is the program's connection and db that connection's own SQLite handle; lines is the row
// count the writing figures use; file is the database opened, the copy for writing figures.
struct Run {
    ado::Connection cn;
    sqlite3* db = nullptr;
    int lines = 0;
    QString file;
};

void recordset(Run& r)
{
    ado::Recordset rs;
    // Only Open is timed; RecordCount is read afterwards.
    timed(QStringLiteral("recordset"), [&] { rs.Open(recordsetQuery(), &r.cn); });
    bench::Exigir(rs.RecordCount() > 0, QStringLiteral("the recordset read no row"));
    bench::report(QStringLiteral("rows"), rs.RecordCount());
}

void bareRecordset(Run& r)
{
    qint64 rows = 0;
    // The query text is built and encoded inside the timed span, as recordset builds it inside
    // Open's.
    timed(QStringLiteral("bare-recordset"), [&] { rows = bareRead(r.db, recordsetQuery().toUtf8()); });
    bench::Exigir(rows > 0, QStringLiteral("bare SQLite read no row"));
    bench::report(QStringLiteral("rows"), rows);
}

void insert(Run& r)
{
    // The texts are built before timing, so only Execute is measured.
    const QStringList all = texts(r.lines, amountInsert);
    timed(QStringLiteral("insert"), [&] { executeAll(r.cn, all); }, r.db, r.lines);
}

void bareInsert(Run& r)
{
    timed(QStringLiteral("bare-insert"), [&] { bareRows(r.db, kBareInsert, r.lines, bindInsert); }, r.db, r.lines);
}

void update(Run& r)
{
    // Untimed seeding by bare statements, before timed takes its baseline, so only the update's
    // lines changes are counted.
    bareRows(r.db, kBareInsert, r.lines, bindInsert);
    const QStringList all = texts(r.lines, amountUpdate);
    timed(QStringLiteral("update"), [&] { executeAll(r.cn, all); }, r.db, r.lines);
}

void bareUpdate(Run& r)
{
    // The same seeding as update, so both update figures start from identical rows.
    bareRows(r.db, kBareInsert, r.lines, bindInsert);
    timed(QStringLiteral("bare-update"), [&] { bareRows(r.db, kBareUpdate, r.lines, bindUpdate); }, r.db, r.lines);
}

std::vector<QString> saveLinks(Run& r)
{
    // Clears reconciliation 77 so the 1000001-based IDs can be inserted again.
    bareExec(r.db, "DELETE FROM MV_CONCILIACION WHERE IDCONCILIACION = 77");
    bareRows(r.db, kSaveLine, r.lines, bindSaveLine);
    std::vector<QString> links;
    for (int i = 1; i <= r.lines; ++i)
        links.push_back(QStringLiteral("%1,%2,").arg(2000000 + i).arg(3000000 + i));
    return links;
}

void save(Run& r)
{
    const std::vector<QString> links = saveLinks(r);
    timed(QStringLiteral("save"), [&] {
        r.cn.BeginTrans();
        for (int i = 0; i < r.lines; ++i)
            r.cn.ExecuteBound(kSaveUpdate, {i % 3 != 0, links[size_t(i)], qint64(1000001 + i), kSaveConciliacion});
        r.cn.CommitTrans();
    }, r.db, r.lines);
}

void bareSave(Run& r)
{
    const std::vector<QString> links = saveLinks(r);
    const QByteArray update = kSaveUpdate.toUtf8();
    timed(QStringLiteral("bare-save"), [&] {
        bareRows(r.db, update.constData(), r.lines, [&](sqlite3_stmt* st, int i) {
            const QByteArray l = links[size_t(i)].toUtf8();
            sqlite3_bind_int(st, 1, i % 3 != 0);
            // SQLITE_TRANSIENT makes SQLite copy the text, since l dies at the end of each call of
            // the lambda.
            sqlite3_bind_text(st, 2, l.constData(), int(l.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 3, 1000001 + i);
            sqlite3_bind_int64(st, 4, kSaveConciliacion);
        });
    }, r.db, r.lines);
}

constexpr int kCopies = 1000;

// A note saved on its own and the journal given back at once, a thousand times: each save starts the journal
// anew, with its mark and its record.
void copies(Run& r)
{
    const QStringList all = texts(kCopies, amountInsert);
    timed(QStringLiteral("copies"), [&] {
        for (const QString& t : all) {
            // Outside a transaction each Execute commits by itself, and TrimJournal follows each
            // commit; the change check expects 1,000.
            r.cn.Execute(t);
            bench::Exigir(r.cn.TrimJournal(), QStringLiteral("a copy did not give the journal back"));
        }
    }, r.db, kCopies);
}

// The same on the engine's own file layer alone (the program's connection closed): the company's collations
// registered, as the extension gives them to the shell, a prepared INSERT and a truncating checkpoint.
void bareCopies(Run& r)
{
    // Closing the program's connection leaves the bare handle alone on the file; r.db refers to
    // the closed connection and is not used below.
    r.cn.Close();
    sqlite3* db = nullptr;
    // Opening on the named "unix" file layer and registering the collations must both succeed.
    bench::Exigir(sqlite3_open_v2(r.file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, "unix") == SQLITE_OK
                      && sqlcompat::Install(db),
                  QStringLiteral("bare SQLite could not open the database"));
    sqlite3_stmt* st = nullptr;
    // Prepared once, outside the timed span.
    sqlite3_prepare_v2(db, kBareInsert, -1, &st, nullptr);
    timed(QStringLiteral("bare-copies"), [&] {
        for (int i = 0; i < kCopies; ++i) {
            bindInsert(st, i);
            sqlite3_step(st);
            sqlite3_reset(st);
            // A truncating checkpoint copies the log into the database file and empties it, the
            // bare counterpart of TrimJournal.
            bench::Exigir(sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK,
                          QStringLiteral("a bare copy did not give the journal back"));
        }
    }, db, kCopies);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// writes decides whether RunFigure gives the figure a fresh copy of the database.
struct Figure {
    const char* name;
    void (*run)(Run&);
    bool writes;
};

// Each data-layer name and its "bare-" twin, as the parent sends them.
const Figure kFigures[] = {
    {"recordset", recordset, false}, {"bare-recordset", bareRecordset, false},
    {"insert", insert, true},        {"bare-insert", bareInsert, true},
    {"update", update, true},        {"bare-update", bareUpdate, true},
    {"save", save, true},            {"bare-save", bareSave, true},
    {"copies", copies, true},        {"bare-copies", bareCopies, true},
};

} // namespace

int RunFigure(const QString& figure, const QString& file, int lines)
{
    for (const Figure& f : kFigures) {
        if (figure != QLatin1String(f.name))
            continue;
        Run r;
        r.lines = lines;
        // Readers open the original file, since they leave it unchanged.
        r.file = f.writes ? copyToWrite(file) : file;
        r.cn.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite;Database =%1;UId=;Pwd=;").arg(r.file));
        bench::Exigir(r.cn.State() != 0, QStringLiteral("the database did not open"));
        // Taken after Open from the same connection, so the bare figures use the program's open
        // file, collations and functions.
        r.db = handleOf(r.cn);
        f.run(r);
        // 0 once the figure returns; 2 below when no name matched.
        return 0;
    }
    return 2;
}

} // namespace benchdata
