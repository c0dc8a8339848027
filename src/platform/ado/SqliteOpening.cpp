// The opening of a company file on the embedded engine: one look at the company's files before the engine sees
// them (CompanyFiles.h: its names, the journal beside it, its tables, who may write it), the questions the opening
// asks of that look, what it says to the operator, then the engine's connection on the file.

#include "SqliteOpening.h"

#include "SqliteBackend.h"
#include "platform/sqlite/CompanyFiles.h"
#include "platform/sqlite/EngineFailure.h"
#include "platform/sqlite/JournalWatch.h"
#include "platform/sqlite/TsqlCompat.h"

#include <QDir>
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

// What the operator is told of a journal left by a station that died, when it does not go on top of what the file
// holds: the file cannot tell whether it holds another company or an earlier or later state of this one (a
// backup put back), only that it is not what the journal was written on.
QString journalSetAside(const QString& file, const sqlcompat::LeftJournal& left)
{
    return QStringLiteral("Junto a la empresa \"%1\" había un diario de cambios (%2) que dejó una estación que terminó "
                          "sin cerrarla, y que no corresponde a lo que hoy guarda este archivo: en su lugar hay otra "
                          "empresa, u otro estado de esta misma (una copia de respaldo puesta en su lugar, por "
                          "ejemplo). Aplicado aquí, habría mezclado sus cambios con esta empresa y la habría dañado. Se "
                          "apartó sin borrarlo, como \"%3\", y la empresa se abre tal como está su archivo. Los "
                          "cambios que guarda ese diario van sobre el archivo en que se escribieron: el administrador "
                          "puede recuperarlos con él.")
        .arg(QDir::toNativeSeparators(file), left.journal, QDir::toNativeSeparators(left.aside));
}

QString journalCannotBeSetAside(const QString& file, const sqlcompat::LeftJournal& left)
{
    return QStringLiteral("La empresa \"%1\" no se puede abrir ahora: junto a ella hay un diario de cambios (%2) que "
                          "dejó una estación que terminó sin cerrarla, y que no corresponde a lo que hoy guarda este "
                          "archivo (otra empresa, u otro estado de esta misma). Aplicado, mezclaría sus cambios con "
                          "esta empresa y la dañaría, y este usuario no puede apartarlo. Ábrala primero con un usuario "
                          "que pueda escribir en su carpeta: el diario se apartará sin borrarlo.")
        .arg(QDir::toNativeSeparators(file), left.journal);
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
            if (handle)
                return SqliteBackendOn(name, db, handle, file, readOnlyReason);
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
    // Made before the engine sees anything, on the file the engine will open, whatever link led to it.
    sqlcompat::CompanyFiles company(name);
    if (company.missing())
        throw refusal(cannotOpen(name, QStringLiteral("el archivo no existe.")), SQLITE_CANTOPEN);
    if (!company.problem().isEmpty())
        throw refusal(company.problem(), SQLITE_CANTOPEN);
    const QString& file = company.path();
    try {
        // Before the look into the file, which would make a journal beside this name.
        for (const QString& elsewhere : {company.openUnderAnotherName(), company.journalOfAnotherFile()})
            if (!elsewhere.isEmpty())
                throw refusal(elsewhere, SQLITE_CANTOPEN);
        // A journal left by a station that ended is looked at before anything reads through it.
        const sqlcompat::LeftJournal left = company.setAsideJournalOfOtherContent();
        if (left.outcome == sqlcompat::LeftJournal::CannotSetAside)
            throw refusal(journalCannotBeSetAside(file, left), SQLITE_CANTOPEN);
        const QString problem = company.fileProblem(requiredTables);
        if (!problem.isEmpty())
            throw refusal(problem, SQLITE_NOTADB);
        // Looked at before the engine opens the file: once open, it would have made its files beside it.
        const QString readOnly = company.writeProblem();
        std::unique_ptr<Backend> backend;
        if (readOnly.isEmpty())
            backend = OpenSqliteEngine(file, QString());
        else if (unwritable == UnwritableFile::Refuse)
            throw refusal(readOnly + QStringLiteral(" El programa graba en la empresa y no puede trabajar con ella así: "
                                                    "pida permiso de escritura o ábrala con un usuario que lo tenga."),
                          SQLITE_READONLY);
        else
            backend = OpenCurrentReadOnly(file, readOnly);
        if (left.outcome == sqlcompat::LeftJournal::SetAside)
            backend->openingNotice = journalSetAside(file, left);
        return backend;
    } catch (const Error&) {
        company.removeWhatTheEngineLeft();
        throw;
    }
}

} // namespace ado
