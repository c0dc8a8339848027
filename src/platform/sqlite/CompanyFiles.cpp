#include "CompanyFiles.h"

#include "EngineLocks.h"
#include "JournalAside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <sys/stat.h>
#include <unistd.h>

namespace sqlcompat {

namespace {

// The first bytes of every database file of the engine.
constexpr char kDatabaseMagic[] = "SQLite format 3";   // followed by a zero byte

// The header's read and write versions: 2 and 2 while the engine keeps the changes in a journal beside the file.
constexpr int kReadVersionAt = 18;
constexpr int kWriteVersionAt = 19;

// A file shorter than that reads as the engine reads it: the rest as zeros. Empty when it cannot be read.
QByteArray firstBytes(int fd, int size)
{
    QByteArray bytes(size, '\0');
    return fd >= 0 && ::pread(fd, bytes.data(), size_t(size), 0) >= 0 ? bytes : QByteArray();
}

QByteArray journalHeaderOf(const QString& file)
{
    QFile journal(file + QStringLiteral("-wal"));
    return journal.open(QIODevice::ReadOnly) ? journal.read(kJournalHeaderBytes) : QByteArray();
}

} // namespace

CompanyFiles::CompanyFiles(const QString& name) : m_file(ResolveCompanyFile(name))
{
    if (m_file.missing || !m_file.problem.isEmpty())
        return;
    m_fd = KeptDescriptorOf(m_file.path);
    struct stat data {};
    if (m_fd >= 0 && ::fstat(m_fd, &data) == 0) {
        m_size = data.st_size;
        m_names = data.st_nlink;
    }
    m_beside = EngineFilesOf(m_file.path);
    lookAtTheJournal();
}

void CompanyFiles::lookAtTheJournal()
{
    m_header = firstBytes(m_fd, kFileHeaderBytes);
    m_journalHeader = journalHeaderOf(m_file.path);
    m_record = ReadJournalRecord(m_file.path);
}

JournalFinding CompanyFiles::journalFinding() const
{
    return JudgeJournal(m_journalHeader, m_record, m_header);
}

bool CompanyFiles::heldOpen() const
{
    return HeldOpen(m_fd);
}

QString CompanyFiles::openUnderAnotherName() const
{
    const bool inJournalMode = m_header.size() > kWriteVersionAt && m_header.at(kReadVersionAt) == 2
        && m_header.at(kWriteVersionAt) == 2;
    if (!inJournalMode)
        return QString();
    // A connection takes its lock a moment before it makes its journal: a lock seen alone is looked at again.
    for (int look = 0; look < 3; ++look) {
        if (!heldOpen() || QFileInfo::exists(m_file.path + QStringLiteral("-wal")))
            return QString();
        QThread::msleep(50);
    }
    return QStringLiteral("La empresa \"%1\" está abierta con otro nombre en otra estación o programa: su archivo "
                          "se renombró, o se le dio otro nombre, mientras se trabajaba en ella. Abierta con este "
                          "nombre llevaría sus cambios aparte, y se perdería lo que la otra estación grabó. Cierre la "
                          "empresa en todas las estaciones y vuelva a abrirla.")
        .arg(QDir::toNativeSeparators(m_file.path));
}

QString CompanyFiles::journalOfAnotherFile() const
{
    return JournalOfAnotherFile(m_file.path, m_fd);
}

LeftJournal CompanyFiles::setAsideJournalOfOtherContent()
{
    LeftJournal left;
    left.journal = QFileInfo(m_file.path + QStringLiteral("-wal")).fileName();
    // A station that has the file open uses its journal: the journal is this file's.
    if (heldOpen() || journalFinding() != JournalFinding::OnOtherContent)
        return left;
    left.finding = JournalFinding::OnOtherContent;
    bool looked = false;
    const bool alone = WhileNobodyHasItOpen(m_fd, [&] {
        // Looked at again now that no station can open the file meanwhile: one may have written and closed.
        lookAtTheJournal();
        left.finding = journalFinding();
        if (left.finding != JournalFinding::OnOtherContent) {
            looked = true;
            return;
        }
        left.aside = SetJournalAside(m_file.path);
        looked = !left.aside.isEmpty();
    });
    if (!left.aside.isEmpty()) {
        left.outcome = LeftJournal::SetAside;
        m_beside = EngineFilesOf(m_file.path);
        lookAtTheJournal();
    } else if (alone ? !looked : !heldOpen()) {
        // A station that opened the file meanwhile holds it: what it found is its own to say.
        left.outcome = LeftJournal::CannotSetAside;
    }
    return left;
}

QString CompanyFiles::fileProblem(const QStringList& requiredTables) const
{
    const QString& file = m_file.path;
    if (m_size == 0)
        return QStringLiteral("El archivo \"%1\" está vacío: no es una base de datos de la empresa.").arg(file);
    if (m_names > 1)
        return QStringLiteral("El archivo de la empresa \"%1\" tiene %2 nombres en el disco (enlaces duros). "
                              "El motor de la base de datos lleva sus cambios en un archivo junto al nombre con que "
                              "se abre, y con dos nombres llevaría dos y dañaría la empresa: se abre solo un archivo "
                              "con un único nombre. Cierre primero la empresa en todas las estaciones; después quite los otros "
                              "nombres y vuelva a intentarlo. Si el otro nombre se hizo para guardar un respaldo, "
                              "cópielo a un archivo aparte antes de quitarlo: copiar el archivo es la forma segura de "
                              "separar el respaldo de la empresa.")
            .arg(file)
            .arg(m_names);
    if (!m_header.startsWith(QByteArray(kDatabaseMagic, sizeof kDatabaseMagic)))
        return QStringLiteral("El archivo \"%1\" no es una base de datos de la empresa.").arg(file);
    return requiredTables.isEmpty() ? QString() : TablesProblem(file, requiredTables);
}

QString CompanyFiles::writeProblem() const
{
    return WriteProblem(m_file.path);
}

void CompanyFiles::removeWhatTheEngineLeft() const
{
    RemoveStrayEngineFiles(m_file.path, m_beside);
}

} // namespace sqlcompat
