// SQL Server and Oracle through Qt's ODBC driver. Action statements go to the server as they are (the server reads
// T-SQL batches itself); the rows a read returns are taken on the statement's own handle, every text whole and
// decimals exactly (OdbcRowReader.h). A query is judged before it leaves
// (PlainRead.h), and the server must run the text that was judged: SQL Server is handed it as the value of its
// own statement runner, which no driver rewrites; elsewhere the text goes as it is, so it may hold nothing a
// driver rewrites (DriverText.h).

#include "Backend.h"
#include "ConnectionText.h"
#include "DriverText.h"
#include "ErrorMapping.h"
#include "LoginFailure.h"
#include "NationalText.h"
#include "OdbcDiagnostic.h"
#include "OdbcHandle.h"
#include "OdbcLogin.h"
#include "OdbcRowReader.h"
#include "PlainRead.h"
#include "PreparedCache.h"
#include "SelectTable.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ado {

namespace {

QString driverFor(BackendKind kind)
{
    if (kind == BackendKind::Oracle)
        return qEnvironmentVariable("CONCCUENTAS_ODBC_ORACLE").trimmed();
    const QString name = qEnvironmentVariable("CONCCUENTAS_ODBC_SQLSERVER").trimmed();
    return name.isEmpty() ? QStringLiteral("FreeTDS") : name;
}

// SQL Server's statement runner, called with the text as its one value. The call is an escape the driver turns
// into a call of the procedure by name; a value is never scanned.
const QString kStatementRunner = QStringLiteral("{call sp_executesql(?)}");

QVariant toQt(const Variant& v)
{
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null: return QVariant(QMetaType::fromType<QString>());
    case VarType::Boolean: return v.toBool() ? 1 : 0;
    case VarType::Long: return v.toLong();
    case VarType::Double: return v.toDouble();
    case VarType::Currency: return v.toCurrency().toString();
    case VarType::Date: {
        const QDateTime d = v.toDate();
        return QDateTime(d.date(), d.time());
    }
    case VarType::String: return v.toString();
    }
    return QVariant();
}

class OdbcBackend final : public Backend {
public:
    OdbcBackend(BackendKind kind, QString name, QSqlDatabase db, QString database, QString source)
        : m_kind(kind), m_name(std::move(name)), m_db(std::move(db)), m_database(std::move(database)),
          m_source(std::move(source)),
          // What the driver says is at the other end: a driver standing in for SQL Server's may reach another
          // engine, which has no such runner.
          m_statementRunner(m_kind == BackendKind::SqlServer && CanBindNationalText() && m_db.driver()
                            && m_db.driver()->dbmsType() == QSqlDriver::MSSqlServer)
    {
    }

    ~OdbcBackend() override
    {
        m_prepared.clear();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }

    BackendKind kind() const override { return m_kind; }

    qint64 execute(const QString& sql) override
    {
        refuseUnsendable(sql);
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        logText(sql);
        if (!q.exec(sql))
            fail(q);
        qint64 affected = q.isSelect() ? -1 : q.numRowsAffected();
        // Later statements of a batch report (and fail) as their results are reached.
        while (q.nextResult()) {
            if (!q.isSelect() && q.numRowsAffected() >= 0)
                affected = q.numRowsAffected();
        }
        if (q.lastError().type() != QSqlError::NoError)
            fail(q);
        return affected;
    }

    // A query runs one statement that only reads; anything else is refused before it reaches the server,
    // which runs a batch written without ";" too (PlainRead.h reads the text as this server does).
    RowSet query(const QString& sql) override
    {
        refuseUnsendable(sql);
        if (!IsPlainRead(sql, m_kind))
            throw refusal(QStringLiteral("Una consulta es una sola sentencia que solo lee datos; no se ejecutó: %1")
                              .arg(sql.trimmed()));
        if (m_statementRunner) {
            const std::shared_ptr<QSqlQuery> q = prepared(kStatementRunner);
            logText(sql);
            if (!ExecWithNationalText(*q, sql))
                fail(*q, kStatementRunner);
            RowSet result = readFirstRows(*q, sql, kStatementRunner);
            q->finish();
            return result;
        }
        if (DriverMayRewrite(sql))
            throw refusal(QStringLiteral("Una consulta no puede llevar llaves ({ }) ni la forma larga de una secuencia "
                                         "de escape (--(*) en este servidor: el controlador ODBC las reescribe antes "
                                         "de que el servidor lea el texto; no se ejecutó: %1")
                              .arg(sql.trimmed()));
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        logText(sql);
        if (!q.exec(sql))
            fail(q);
        return readFirstRows(q, sql, QString());
    }

    qint64 executeBound(const QString& sql, const QVector<Variant>& values) override
    {
        const std::shared_ptr<QSqlQuery> q = boundQuery(sql, values);
        const qint64 affected = q->isSelect() ? -1 : q->numRowsAffected();
        q->finish();
        return affected;
    }

    RowSet queryBound(const QString& sql, const QVector<Variant>& values) override
    {
        const std::shared_ptr<QSqlQuery> q = boundQuery(sql, values);
        RowSet result = readRows(*q, sql, sql);
        q->finish();
        return result;
    }

    void beginTransaction() override
    {
        if (m_readUncommitted && m_kind == BackendKind::SqlServer)
            execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"));
        logText(QStringLiteral("BEGIN TRANSACTION"));
        if (!m_db.transaction())
            failConnection();
        m_inTransaction = true;
    }

    void commitTransaction() override
    {
        logText(QStringLiteral("COMMIT TRANSACTION"));
        if (!m_db.commit())
            failConnection();
        m_inTransaction = false;
    }

    void rollbackTransaction() override
    {
        logText(QStringLiteral("ROLLBACK TRANSACTION"));
        if (!m_db.rollback())
            failConnection();
        m_inTransaction = false;
    }

    bool inTransaction() const override { return m_inTransaction; }

    QStringList tableNames() override { return m_db.tables(QSql::AllTables); }

    QStringList columnNames(const QString& table) override
    {
        QStringList names;
        const QSqlRecord r = m_db.record(table);
        for (int i = 0; i < r.count(); ++i)
            names << r.fieldName(i);
        return names;
    }

    QStringList primaryKey(const QString& table) override
    {
        QStringList names;
        const QSqlIndex index = m_db.primaryIndex(table);
        for (int i = 0; i < index.count(); ++i)
            names << index.fieldName(i);
        return names;
    }

    QString quoteName(const QString& name) const override
    {
        QString n = name;
        if (m_kind == BackendKind::Oracle) {
            n.replace(QLatin1Char('"'), QLatin1String("\"\""));
            return QLatin1Char('"') + n + QLatin1Char('"');
        }
        n.replace(QLatin1Char(']'), QLatin1String("]]"));
        return QLatin1Char('[') + n + QLatin1Char(']');
    }

    void useDatabase(const QString& name) override
    {
        // The connection text already named the database; only another one needs a USE.
        if (m_kind != BackendKind::SqlServer || name.trimmed().isEmpty()
            || name.trimmed().compare(m_database, Qt::CaseInsensitive) == 0)
            return;
        execute(QStringLiteral("USE ") + quoteName(name.trimmed()));
        m_database = name.trimmed();
    }

    void setReadUncommitted(bool on) override { m_readUncommitted = on; }

    QSqlDatabase database() const override { return m_db; }

private:
    Error refusal(const QString& why) const { return Error(kErrOther, why, m_source, QStringLiteral("42000")); }

    // A NUL or half a surrogate pair would end or change the text on its way: the server would run another one,
    // or store another value than the one given (`value`, from 1; 0 for the statement's text). It is placed where
    // the operator can find it: in the value, or in the quoted text of the statement that holds it (the field the
    // operator typed it in, as the program wrote it), which is shown up to it.
    void refuseUnsendable(const QString& text, int value = 0) const
    {
        const UnsendablePlace place = FindUnsendable(text);
        if (place.at < 0)
            return;
        QString what = QStringLiteral("El valor %1 de la sentencia").arg(value);
        qsizetype at = place.at;
        if (value == 0 && place.inLiteral) {
            // The last characters before it are enough to find it.
            constexpr qsizetype shown = 30;
            const QString before = place.before.size() > shown ? QStringLiteral("…") + place.before.right(shown)
                                                               : place.before;
            what = QStringLiteral("El texto \"%1…\" de la sentencia").arg(before);
            at = place.inValue;
        } else if (value == 0) {
            what = QStringLiteral("El texto de la sentencia");
        }
        throw refusal(QStringLiteral("%1 tiene un carácter que no se puede enviar al servidor (un carácter nulo o "
                                     "medio carácter Unicode) en %2 posición %3; no se ejecutó.")
                          .arg(what, value == 0 && !place.inLiteral ? QStringLiteral("la") : QStringLiteral("su"))
                          .arg(at + 1));
    }

    // A one-statement text prepared once (the driver refuses a batch where it can tell), ready to run.
    std::shared_ptr<QSqlQuery> prepared(const QString& sql)
    {
        std::shared_ptr<QSqlQuery> q = m_prepared.get(sql, [this](const QString& text) {
            auto made = std::make_shared<QSqlQuery>(m_db);
            made->setForwardOnly(true);
            made->setNumericalPrecisionPolicy(QSql::HighPrecision);
            if (!made->prepare(text))
                fail(*made);
            return made;
        });
        if (q->isActive())
            q->finish();
        return q;
    }

    // A one-statement text prepared once, bound and run. On SQL Server every text value goes as a national text,
    // so the driver converts nothing and the server stores what its column holds.
    std::shared_ptr<QSqlQuery> boundQuery(const QString& sql, const QVector<Variant>& values)
    {
        refuseUnsendable(sql);
        for (int i = 0; i < values.size(); ++i)
            if (values.at(i).type() == VarType::String)
                refuseUnsendable(values.at(i).toString(), i + 1);
        const std::shared_ptr<QSqlQuery> q = prepared(sql);
        logText(sql);
        QVector<QVariant> bound;
        bound.reserve(values.size());
        for (const Variant& v : values)
            bound.append(toQt(v));
        bool ran = false;
        if (m_statementRunner) {
            ran = ExecWithNationalTexts(*q, bound);
        } else {
            for (int i = 0; i < bound.size(); ++i)
                q->bindValue(i, bound.at(i));
            ran = q->exec();
        }
        if (!ran)
            fail(*q, sql);
        return q;
    }

    // The rows of the first result that has columns. `prepared` names the statement's text in the cache of
    // prepared ones, empty for a query of its own.
    RowSet readFirstRows(QSqlQuery& q, const QString& sql, const QString& prepared)
    {
        while (!q.isSelect() && q.nextResult()) {
        }
        if (q.lastError().type() != QSqlError::NoError)
            fail(q, prepared);
        return readRows(q, sql, prepared);
    }

    RowSet readRows(QSqlQuery& q, const QString& sql, const QString& prepared)
    {
        RowSet result;
        if (!q.isSelect())
            return result;
        result.table = SingleTableOf(sql);
        const QSqlRecord record = q.record();
        OdbcRowReader reader(q);
        for (int i = 0; i < record.count(); ++i)
            result.fields.append({record.fieldName(i), reader.types()[i].definedSize, reader.types()[i].adoType});
        QVector<Variant> row;
        QString why;
        while (q.next()) {
            if (!reader.read(q, row, &why))
                failRead(q, why, prepared);
            result.rows.append(row);
        }
        if (q.lastError().type() != QSqlError::NoError)
            fail(q, prepared);
        return result;
    }

    // Raises the statement's failure. Once its diagnostics are read the statement is reset, and one of the cache
    // (`prepared`, its text there) is prepared afresh when next used: whatever the failed run left on it (open
    // results, bound values that no longer exist) goes with it, and the next statement reaches the server whole.
    [[noreturn]] void fail(const QSqlQuery& q, const QString& prepared = QString())
    {
        const QSqlError e = q.lastError();
        const OdbcDiagnostic d = StatementDiagnostic(q);
        const QString message = !e.databaseText().isEmpty() ? e.databaseText()
                              : !d.message.isEmpty()         ? d.message
                                                             : e.text();
        const qint64 native = e.nativeErrorCode().isEmpty() ? d.nativeError : e.nativeErrorCode().toLongLong();
        const Error error = OdbcError(m_kind, d.sqlState, native, message, m_source);
        ResetStatement(q);
        if (!prepared.isNull())
            m_prepared.remove(prepared);
        throw error;
    }

    // Raises a read that could not take a value whole, with what the driver said on a line of its own; the
    // statement is reset as after any failure.
    [[noreturn]] void failRead(const QSqlQuery& q, const QString& why, const QString& prepared)
    {
        const OdbcDiagnostic d = StatementDiagnostic(q);
        const Error error(kErrOther, d.message.isEmpty() ? why : why + QStringLiteral("\r\n") + d.message, m_source,
                          d.sqlState.isEmpty() ? QStringLiteral("HY000") : d.sqlState, d.nativeError);
        ResetStatement(q);
        if (!prepared.isNull())
            m_prepared.remove(prepared);
        throw error;
    }

    [[noreturn]] void failConnection() const
    {
        const QSqlError e = m_db.lastError();
        throw OdbcError(m_kind, QString(), e.nativeErrorCode().toLongLong(),
                        e.databaseText().isEmpty() ? e.text() : e.databaseText(), m_source);
    }

    BackendKind m_kind;
    QString m_name;
    QSqlDatabase m_db;
    QString m_database;
    QString m_source;
    bool m_statementRunner;   // queries go as the value of SQL Server's sp_executesql
    bool m_inTransaction = false;
    bool m_readUncommitted = false;
    PreparedCache<QSqlQuery> m_prepared;
};

} // namespace

std::unique_ptr<Backend> OpenOdbcBackend(const ConnectionTarget& target, const OdbcTimeouts& timeouts)
{
    const QString driver = driverFor(target.kind);
    const QString source = QStringLiteral("ODBC %1").arg(driver);
    const auto cannotConnect = [&source](const QString& why, qint64 native = 0,
                                         const QString& state = QStringLiteral("08001")) {
        return Error(kErrOther, why, source, state, native);
    };
    if (driver.isEmpty())
        throw cannotConnect(QStringLiteral("No se indicó el controlador ODBC de Oracle: defina CONCCUENTAS_ODBC_ORACLE."));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        throw cannotConnect(QStringLiteral("Qt's ODBC driver (QODBC) is not installed."));
    const QString name = UniqueConnectionName("conc-ado-odbc");
    const QString server = target.server.trimmed();
    const QString database = target.kind == BackendKind::Oracle ? QString() : target.database.trimmed();
    const int seconds = timeouts.login > 0 ? timeouts.login : kDefaultLoginTimeout;
    const OdbcLogin login = OpenOdbcLogin(
        name, OdbcConnectionText(target, driver) + CommandTimeoutText(timeouts.command), seconds, server, database);
    if (login.outcome != OdbcLogin::Opened)
        throw LoginFailure(login, target, driver, seconds, source);
    return std::make_unique<OdbcBackend>(target.kind, name, login.database, target.database.trimmed(), source);
}

} // namespace ado
