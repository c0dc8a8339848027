// The opening of a company file on the embedded engine: every look at the file before the engine sees it (its
// names, the journal beside it, its tables, who may write it), then the engine's connection on it.

#include "SqliteOpening.h"

#include "SqliteBackend.h"
#include "platform/sqlite/CompanyFileName.h"
#include "platform/sqlite/EngineFailure.h"
#include "platform/sqlite/EngineLocks.h"
#include "platform/sqlite/FileCheck.h"
#include "platform/sqlite/JournalAside.h"
#include "platform/sqlite/JournalRecord.h"
#include "platform/sqlite/JournalWatch.h"
#include "platform/sqlite/TsqlCompat.h"

#include <QSqlDriver>
#include <sqlite3.h>

namespace ado {

namespace {

Error refusal(const QString& why, int code)
{
    return Error(kErrOther, why, QStringLiteral("SQLite"), QStringLiteral("08001"), code);
}

QString cannotOpen(const QString& file, const QString& why)
{
    return QStringLiteral("No se puede abrir la base de datos \"%1\": %2").arg(file, why);
}

} // namespace

std::unique_ptr<Backend> OpenSqliteEngine(const QString& file, const QString& readOnlyReason)
{
    // Every connection of the program keeps the record of the journal it writes.
    sqlcompat::WatchJournals();
    const QString name = UniqueConnectionName("conc-ado-sqlite");
    const sqlcompat::EngineFiles before = sqlcompat::EngineFilesOf(file);
    sqlcompat::OpenFailure failure;
    {
        QSqlDatabase db = sqlcompat::Open(file, name, !readOnlyReason.isEmpty(), &failure);
        if (db.isOpen()) {
            const QVariant v = db.driver()->handle();
            sqlite3* handle = nullptr;
            if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
                handle = *static_cast<sqlite3* const*>(v.constData());
            if (handle) {
                if (readOnlyReason.isEmpty())
                    sqlcompat::NoteJournalStart(file);
                return SqliteBackendOn(name, db, handle, file, readOnlyReason);
            }
            failure.reason = QStringLiteral("the driver gave no engine handle.");
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    // A failure on a full disk can leave the engine's files half made beside the company.
    sqlcompat::RemoveStrayEngineFiles(file, before);
    const QString why = failure.reason.isEmpty() ? QStringLiteral("unknown failure.") : failure.reason;
    throw refusal(sqlcompat::OpenFailureText(file, sqlcompat::FailureOf(failure.code, failure.systemErrno),
                                             cannotOpen(file, why)),
                  failure.code ? failure.code : SQLITE_CANTOPEN);
}

std::unique_ptr<Backend> OpenSqliteBackend(const QString& name, const QStringList& requiredTables,
                                           UnwritableFile unwritable)
{
    if (name.trimmed().isEmpty())
        throw refusal(cannotOpen(name, QStringLiteral("no se indicó el archivo.")), SQLITE_CANTOPEN);
    // Every look below is made on the file the engine will open, whatever link led to it.
    const sqlcompat::CompanyFile company = sqlcompat::ResolveCompanyFile(name);
    if (company.missing)
        throw refusal(cannotOpen(name, QStringLiteral("el archivo no existe.")), SQLITE_CANTOPEN);
    if (!company.problem.isEmpty())
        throw refusal(company.problem, SQLITE_CANTOPEN);
    const QString& file = company.path;
    // Noted before any look: the look at a file with a journal beside it may make the engine's shared-memory file.
    sqlcompat::EngineFiles before = sqlcompat::EngineFilesOf(file);
    try {
        // Before the look into the file, which would make a journal beside this name.
        for (const QString& elsewhere : {sqlcompat::OpenUnderAnotherName(file), sqlcompat::JournalOfAnotherFile(file)})
            if (!elsewhere.isEmpty())
                throw refusal(elsewhere, SQLITE_CANTOPEN);
        // A journal left by a station that ended is looked at before anything reads through it.
        const sqlcompat::JournalLook journal = sqlcompat::SetAsideJournalOfAnotherFile(file);
        if (!journal.refusal.isEmpty())
            throw refusal(journal.refusal, SQLITE_CANTOPEN);
        if (!journal.notice.isEmpty())
            before = sqlcompat::EngineFilesOf(file);
        const QString problem = sqlcompat::FileProblem(file, requiredTables);
        if (!problem.isEmpty())
            throw refusal(problem, SQLITE_NOTADB);
        // Looked at before the engine opens the file: once open, it would have made its files beside it.
        const QString readOnly = sqlcompat::WriteProblem(file);
        std::unique_ptr<Backend> backend;
        if (readOnly.isEmpty())
            backend = OpenSqliteEngine(file, QString());
        else if (unwritable == UnwritableFile::Refuse)
            throw refusal(readOnly + QStringLiteral(" El programa graba en la empresa y no puede trabajar con ella así: "
                                                    "pida permiso de escritura o ábrala con un usuario que lo tenga."),
                          SQLITE_READONLY);
        else
            backend = OpenCurrentReadOnly(file, readOnly);
        backend->openingNotice = journal.notice;
        return backend;
    } catch (const Error&) {
        sqlcompat::RemoveStrayEngineFiles(file, before);
        throw;
    }
}

} // namespace ado
