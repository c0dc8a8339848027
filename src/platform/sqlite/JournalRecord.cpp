#include "JournalRecord.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sqlcompat {

namespace {

constexpr char kFirstLine[] = "conccuentas: diario sobre contenido 2";

// Where the mark sits in the file's header (the application id), and the header's bytes that a generation's
// own transactions change besides it: the change counter and the page count, the free list (the file grows and
// shrinks), the schema cookie (a table or column added), the largest root page (the same, on a file that vacuums
// itself), the user version (a program's own setting) and the engine's note of which change counter, and which
// version of the engine, last wrote the header. Every other byte of the header stays as the generation found it.
constexpr int kMarkAt = 68;
struct Span {
    int at;
    int size;
};
constexpr Span kChangedByTransactions[] = {{24, 20}, {52, 4}, {60, 4}, {kMarkAt, 4}, {92, 8}};

constexpr quint32 kJournalMagicLittle = 0x377f0682;
constexpr quint32 kJournalMagicBig = 0x377f0683;

bool sameOutsideWhatTransactionsChange(QByteArray a, QByteArray b)
{
    for (const Span& s : kChangedByTransactions) {
        a.replace(s.at, s.size, QByteArray(s.size, '\0'));
        b.replace(s.at, s.size, QByteArray(s.size, '\0'));
    }
    return a == b;
}

QByteArray textOf(const JournalRecord& record)
{
    QByteArray text = QByteArray(kFirstLine) + '\n';
    text += "sales " + QByteArray::number(record.salts, 16).rightJustified(16, '0') + '\n';
    text += "base " + record.base.toHex() + '\n';
    text += "marcas";
    for (quint32 mark : record.marks)
        text += ' ' + QByteArray::number(mark, 16).rightJustified(8, '0');
    text += '\n';
    return text + "suma " + QByteArray::number(qChecksum(text), 16) + '\n';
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

// A new record takes the company file's permissions and owner, as the engine gives its journal: every user who
// may write the company writes it too.
int makeRecord(const QString& path, const QString& file)
{
    struct stat company {};
    if (::stat(QFile::encodeName(file).constData(), &company) != 0)
        return -1;
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          company.st_mode & 0777);
    if (fd < 0)
        return -1;
    ::fchmod(fd, company.st_mode & 0777);
    if (::geteuid() == 0)
        (void)!::fchown(fd, company.st_uid, company.st_gid);
    return fd;
}

// A record this user may not write in place (another user's) is replaced by a new one.
bool writeAnew(const QString& path, const QByteArray& text)
{
    const QString fresh = path + QStringLiteral("-nuevo");
    const int fd = ::open(QFile::encodeName(fresh).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fdatasync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(fresh);
        return false;
    }
    return syncFolderOf(path);
}

} // namespace

quint32 MarkOf(const QByteArray& fileHeader)
{
    return fileHeader.size() >= kMarkAt + 4 ? qFromBigEndian<quint32>(fileHeader.constData() + kMarkAt) : 0;
}

std::optional<quint64> JournalSalts(const QByteArray& journalHeader)
{
    if (journalHeader.size() < kJournalHeaderBytes)
        return std::nullopt;
    const quint32 magic = qFromBigEndian<quint32>(journalHeader.constData());
    if (magic != kJournalMagicLittle && magic != kJournalMagicBig)
        return std::nullopt;
    return qFromBigEndian<quint64>(journalHeader.constData() + 16);
}

QString JournalRecordPath(const QString& file)
{
    return file + QStringLiteral("-wal-base");
}

bool WriteJournalRecord(const QString& file, const JournalRecord& record)
{
    const QString path = JournalRecordPath(file);
    const QByteArray text = textOf(record);
    bool made = false;
    int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = makeRecord(path, file);
        made = fd >= 0;
    }
    if (fd < 0)
        return errno == EACCES && writeAnew(path, text);
    // Written over the last one, which is never longer than a few hundred bytes: one write, one sync.
    struct stat was {};
    const bool written = ::fstat(fd, &was) == 0 && ::pwrite(fd, text.constData(), size_t(text.size()), 0) == text.size()
        && (was.st_size <= text.size() || ::ftruncate(fd, text.size()) == 0) && ::fdatasync(fd) == 0;
    ::close(fd);
    return written && (!made || syncFolderOf(path));
}

std::optional<JournalRecord> ReadJournalRecord(const QString& file)
{
    QFile f(JournalRecordPath(file));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = f.read(4096);
    const qsizetype sum = text.lastIndexOf("suma ");
    if (sum <= 0 || text.at(sum - 1) != '\n')
        return std::nullopt;
    bool ok = false;
    const quint16 written = text.mid(sum + 5).trimmed().toUShort(&ok, 16);
    if (!ok || written != qChecksum(text.left(sum)))
        return std::nullopt;
    const QList<QByteArray> lines = text.left(sum).split('\n');
    if (lines.size() < 4 || lines[0] != kFirstLine || !lines[1].startsWith("sales ") || !lines[2].startsWith("base ")
        || !lines[3].startsWith("marcas"))
        return std::nullopt;
    JournalRecord record;
    record.salts = lines[1].mid(6).toULongLong(&ok, 16);
    record.base = QByteArray::fromHex(lines[2].mid(5));
    if (!ok || record.base.size() != kFileHeaderBytes)
        return std::nullopt;
    for (const QByteArray& mark : lines[3].mid(6).split(' ')) {
        if (mark.isEmpty())
            continue;
        record.marks << mark.toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
    }
    return record;
}

JournalFinding JudgeJournal(const QByteArray& journalHeader, const std::optional<JournalRecord>& record,
                            const QByteArray& fileHeader)
{
    const std::optional<quint64> salts = JournalSalts(journalHeader);
    if (!salts)
        return JournalFinding::Nothing;
    if (!record || record->salts != *salts)
        return JournalFinding::NotRecorded;
    if (fileHeader == record->base)
        return JournalFinding::OnThisContent;
    if (fileHeader.size() == kFileHeaderBytes && record->marks.contains(MarkOf(fileHeader))
        && sameOutsideWhatTransactionsChange(fileHeader, record->base))
        return JournalFinding::OnThisContent;
    return JournalFinding::OnOtherContent;
}

} // namespace sqlcompat
