#include "JournalRecord.h"

#include "EngineLocks.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace sqlcompat {

namespace {

constexpr char kFirstLine[] = "conccuentas: diario sobre archivo 1";

// A byte of the company file's lock page that the engine never locks: the record's own lock.
constexpr off_t kRecordLockByte = 0x40000000 + 600;

// The engine writes a journal's 32-byte header with its first change: shorter, it holds none.
constexpr qint64 kJournalHeaderBytes = 32;

QByteArray textOf(const FileState& s)
{
    return QByteArray::number(s.device) + ' ' + QByteArray::number(s.number) + ' ' + QByteArray::number(s.size)
        + ' ' + QByteArray::number(s.modified) + ' ' + QByteArray::number(s.changed);
}

std::optional<FileState> stateFromText(const QByteArray& text)
{
    const QList<QByteArray> parts = text.split(' ');
    if (parts.size() != 5)
        return std::nullopt;
    bool ok[5] = {};
    FileState s;
    s.device = parts[0].toULongLong(&ok[0]);
    s.number = parts[1].toULongLong(&ok[1]);
    s.size = parts[2].toLongLong(&ok[2]);
    s.modified = parts[3].toLongLong(&ok[3]);
    s.changed = parts[4].toLongLong(&ok[4]);
    for (bool b : ok)
        if (!b)
            return std::nullopt;
    return s;
}

bool syncFolderOf(const QString& path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// The connections of this process share one kept descriptor, and a lock of it does not keep them apart.
std::mutex& recordMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

QString JournalRecordPath(const QString& file)
{
    return file + QStringLiteral("-wal-base");
}

bool WriteJournalRecord(const QString& file, const JournalRecord& record)
{
    const QString path = JournalRecordPath(file);
    const QString fresh = path + QStringLiteral("-nuevo");
    const QByteArray text = QByteArray(kFirstLine) + '\n' + (record.copying ? "copiando" : "asentado") + '\n'
        + textOf(record.journal) + '\n' + textOf(record.file) + '\n';
    const int fd = ::open(QFile::encodeName(fresh).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(fresh);
        return false;
    }
    return syncFolderOf(path);
}

std::optional<JournalRecord> ReadJournalRecord(const QString& file)
{
    QFile f(JournalRecordPath(file));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = f.read(4096).split('\n');
    if (lines.size() < 4 || lines[0] != kFirstLine || (lines[1] != "copiando" && lines[1] != "asentado"))
        return std::nullopt;
    const std::optional<FileState> journal = stateFromText(lines[2]);
    const std::optional<FileState> company = stateFromText(lines[3]);
    if (!journal || !company)
        return std::nullopt;
    return JournalRecord{lines[1] == "copiando", *journal, *company};
}

bool JournalBelongsHere(const QString& file)
{
    const std::optional<JournalRecord> record = ReadJournalRecord(file);
    if (!record)
        return false;
    const FileState company = StateOfPath(file);
    if (!record->journal.sameFile(StateOfPath(file + QStringLiteral("-wal"))) || !record->file.sameFile(company))
        return false;
    // A copy cut off midway leaves the file part old and part new: only the journal makes it whole again.
    return record->copying || record->file == company;
}

JournalRecordLock::JournalRecordLock(quint64 device, quint64 number)
{
    recordMutex().lock();
    const int fd = KeptDescriptor(device, number);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kRecordLockByte;
    lock.l_len = 1;
    // Taken only by a program that can write the file; one that cannot never writes the record either.
    if (fd >= 0 && ::fcntl(fd, F_OFD_SETLKW, &lock) == 0)
        m_fd = fd;
}

JournalRecordLock::~JournalRecordLock()
{
    if (m_fd >= 0) {
        struct flock lock {};
        lock.l_type = F_UNLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = kRecordLockByte;
        lock.l_len = 1;
        ::fcntl(m_fd, F_OFD_SETLK, &lock);
    }
    recordMutex().unlock();
}

void NoteJournalStart(const QString& file)
{
    quint64 device = 0;
    quint64 number = 0;
    if (!KeepFile(file, &device, &number))
        return;
    const JournalRecordLock hold(device, number);
    const FileState journal = StateOfPath(file + QStringLiteral("-wal"));
    if (journal.size < 0 || journal.size >= kJournalHeaderBytes)
        return;   // no journal, or one with changes: the record of whoever wrote them stands
    const FileState company = StateOfDescriptor(KeptDescriptor(device, number));
    if (company.sameFile(StateOfPath(file)))
        WriteJournalRecord(file, JournalRecord{false, journal, company});
}

} // namespace sqlcompat
