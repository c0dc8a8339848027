/*
 * Puts an ADO-shaped Connection over a Backend chosen at Open: ODBC for SQL Server and Oracle, the
 * embedded engine for everything else. Every call that reaches the database goes through recorded,
 * which empties the Errors list, runs the call and, on an ado::Error, appends it (reworded for a
 * command time-out) and rethrows. Calls that need an open connection go through backend(), which
 * raises kErrConnectionUnusable when closed. The state queries answer with closed defaults
 * instead. Commit and rollback finish with TrimLargeJournal.
 */
#include "Connection.h"

#include "Backend.h"
#include "ConnectionText.h"
#include "Recordset.h"
#include "RowStatements.h"

#include <QSqlDatabase>
#include <atomic>

namespace ado {

namespace {

// A statement the server cancelled at the command time-out (ODBC's SQLSTATE for a time-out, in its 3.x or 2.x
// spelling), said so; the driver's own words follow.
Error explainedTimeout(const Error& e, int seconds)
{
    // The error is left as it is unless the state is a time-out and a limit applies. With 30
    // seconds the description begins "...en los 30 segundos..." and the driver's text follows on a
    // new line.
    if ((e.SQLState != QLatin1String("HYT00") && e.SQLState != QLatin1String("S1T00")) || seconds <= 0)
        return e;
    Error said = e;
    said.Description = QStringLiteral("La sentencia no terminó en los %1 segundos del tiempo de espera de comandos: "
                                      "el servidor la canceló y no se completó.\r\n%2")
                           .arg(seconds)
                           .arg(e.Description);
    return said;
}

// Every call that reaches the database starts with an empty error list and leaves its failure in it.
template <class Call>
auto recorded(Errors& errors, int commandTimeout, Call&& call) -> decltype(call())
{
    errors.Clear();
    try {
        return call();
    } catch (const Error& e) {
        const Error said = explainedTimeout(e, commandTimeout);
        errors.Append(said);
        // An error that was not reworded is rethrown as the very same object; a reworded one is
        // thrown as a new Error.
        if (said.Description == e.Description)
            throw;
        throw said;
    }
}

} // namespace

QString UniqueConnectionName(const char* prefix)
{
    static std::atomic<int> counter{0};
    // Prefix "q" gives "q-1", then "q-2". The atomic counter keeps names distinct across threads.
    return QStringLiteral("%1-%2").arg(QLatin1String(prefix)).arg(++counter);
}

Connection::Connection() = default;

Connection::~Connection()
{
    Close();
}

// Throws a copy of e; never returns.
void Connection::fail(const Error& e)
{
    throw e;
}

Backend& Connection::backend()
{
    if (!m_backend)
        fail(Error(kErrConnectionUnusable,
                   QStringLiteral("The connection cannot be used to perform this operation. It is either closed "
                                  "or invalid in this context.")));
    return *m_backend;
}

void Connection::Open(const QString& connectionString, const QString& user, const QString& password, int)
{
    // A login that times out is no statement: the command time-out of an earlier connection says nothing of it.
    recorded(m_errors, 0, [&] {
        // A second Open on an open connection fails and leaves the existing backend untouched.
        if (m_backend)
            fail(Error(kErrObjectOpen, QStringLiteral("Operation is not allowed when the object is open.")));
        ConnectionTarget target = ParseConnectionText(connectionString);
        // A user or password given apart from the text replaces the one the text holds.
        if (!user.isEmpty())
            target.user = user;
        if (!password.isEmpty())
            target.password = password;
        const bool server = target.kind != BackendKind::Sqlite;
        m_backend = server ? OpenOdbcBackend(target, OdbcTimeouts{ConnectionTimeout, CommandTimeout})
                           : OpenSqliteBackend(target.database.trimmed(), RequiredTables, WhenUnwritable);
        // The command time-out is fixed here. A CommandTimeout changed later applies only from the
        // next Open. The embedded engine gets 0, so its errors are never reworded.
        m_commandTimeout = server ? CommandTimeout : 0;
        m_backend->log = [this](const QString& sql) { log(sql); };
        m_connectionString = connectionString;
        // Oracle's default database is its server (the data source); the others use the database
        // named in the text.
        m_defaultDatabase = target.kind == BackendKind::Oracle ? target.server : target.database.trimmed();
    });
}

void Connection::Close()
{
    // A read under way holds its own shared_ptr, so reset only drops this connection's hold, and
    // the backend ends when that read returns.
    if (m_backend)
        m_backend->close();
    m_backend.reset();
    m_commandTimeout = 0;
}

bool Connection::TrimJournal() noexcept
{
    return m_backend && m_backend->trimJournal();
}

bool Connection::TrimLargeJournal() noexcept
{
    // A 100 MB journal is past the 64 MB kept size and is trimmed; a 10 MB one is left for the
    // next transaction.
    return m_backend && m_backend->journalBytes() > kJournalKeptBytes && m_backend->trimJournal();
}

int Connection::State() const
{
    return m_backend ? adStateOpen : adStateClosed;
}

QString Connection::ReadOnlyReason() const
{
    return m_backend ? m_backend->readOnlyReason() : QString();
}

QString Connection::OpeningNotice() const
{
    return m_backend ? m_backend->openingNotice : QString();
}

BackendKind Connection::Kind() const
{
    return m_backend ? m_backend->kind() : BackendKind::None;
}

// recordsAffected is written only when the statement succeeds; on failure it keeps its old value.
void Connection::Execute(const QString& sql, qint64* recordsAffected, int)
{
    recorded(m_errors, m_commandTimeout, [&] {
        const qint64 n = backend().execute(sql);
        if (recordsAffected)
            *recordsAffected = n;
    });
}

qint64 Connection::ExecuteBound(const QString& sql, const QVector<Variant>& values)
{
    return recorded(m_errors, m_commandTimeout, [&] { return backend().executeBound(sql, values); });
}

RowSet Connection::QueryBound(const QString& sql, const QVector<Variant>& values)
{
    return recorded(m_errors, m_commandTimeout, [&] { return backend().queryBound(sql, values); });
}

void Connection::BeginTrans()
{
    recorded(m_errors, m_commandTimeout, [&] {
        Backend& b = backend();
        // The isolation choice is set again before each transaction: 256 asks for
        // read-uncommitted, and any other value for the engine's default.
        b.setReadUncommitted(IsolationLevel == 256);
        b.beginTransaction();
    });
}

void Connection::CommitTrans()
{
    recorded(m_errors, m_commandTimeout, [&] { backend().commitTransaction(); });
    // Runs only when the commit did not raise. It is noexcept, so a journal that cannot be trimmed
    // does not change the commit's outcome.
    TrimLargeJournal();
}

void Connection::RollbackTrans()
{
    recorded(m_errors, m_commandTimeout, [&] { backend().rollbackTransaction(); });
    TrimLargeJournal();
}

bool Connection::InTransaction() const
{
    return m_backend && m_backend->inTransaction();
}

void Connection::setDefaultDatabase(const QString& name)
{
    recorded(m_errors, m_commandTimeout, [&] {
        // On a closed connection only the name is kept, with no error.
        if (m_backend)
            m_backend->useDatabase(name);
        m_defaultDatabase = name;
    });
}

QStringList Connection::TableNames()
{
    return recorded(m_errors, m_commandTimeout, [&] { return backend().tableNames(); });
}

QStringList Connection::ColumnNames(const QString& table)
{
    return recorded(m_errors, m_commandTimeout, [&] { return backend().columnNames(table); });
}

RowSet Connection::Query(const QString& sql)
{
    return recorded(m_errors, m_commandTimeout, [&] { return backend().query(sql); });
}

StoredRows Connection::QueryStored(const QString& sql, QueryWait* wait)
{
    return recorded(m_errors, m_commandTimeout, [&] {
        // The result is discarded; the call is there only for its error when closed.
        backend();   // raises when closed
        // The wait's events may close the connection: the backend stays until the read's call has returned.
        const std::shared_ptr<Backend> reading = m_backend;
        return reading->queryStored(sql, wait);
    });
}

QStringList Connection::PrimaryKey(const QString& table)
{
    return recorded(m_errors, m_commandTimeout, [&] { return backend().primaryKey(table); });
}

void Connection::InsertRow(const QString& table, const QStringList& columns, const QVector<Variant>& values)
{
    recorded(m_errors, m_commandTimeout, [&] {
        Backend& b = backend();
        const BoundStatement s =
            BuildInsert(table, columns, values, [&b](const QString& n) { return b.quoteName(n); });
        b.executeBound(s.sql, s.values);
    });
}

void Connection::UpdateRow(const QString& table, const QStringList& columns, const QVector<Variant>& values,
                           const QStringList& keyColumns, const QVector<Variant>& keyValues)
{
    recorded(m_errors, m_commandTimeout, [&] {
        Backend& b = backend();
        const BoundStatement s = BuildUpdate(table, columns, values, keyColumns, keyValues,
                                             [&b](const QString& n) { return b.quoteName(n); });
        // With no key columns nothing is run. Both that case and an update that touched zero rows
        // raise kErrRowNotLocated inside recorded, so the error is also left in Errors.
        if (keyColumns.isEmpty() || b.executeBound(s.sql, s.values) == 0)
            fail(Error(kErrRowNotLocated, QStringLiteral("Row cannot be located for updating. Some values may "
                                                         "have been changed since it was last read.")));
    });
}

QSqlDatabase Connection::database() const
{
    return m_backend ? m_backend->database() : QSqlDatabase();
}

} // namespace ado
