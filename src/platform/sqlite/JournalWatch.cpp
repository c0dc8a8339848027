#include "JournalWatch.h"

#include "EngineLocks.h"
#include "JournalRecord.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <mutex>
#include <sqlite3.h>
#include <unordered_map>
#include <utility>

namespace sqlcompat {

namespace {

// The journal's write lock among the shared-memory locks: a connection holds it from the start of a write
// transaction to its end.
constexpr int kWriteLock = 0;

// The journal index's header in the first region of the shared memory (the engine's documented format): the last
// frame committed, and how many frames a copy has put into the file.
constexpr int kLastFrameWord = 16 / 4;
constexpr int kCopiedFramesWord = 96 / 4;

sqlite3_vfs* g_engine = nullptr;   // the engine's own file layer, under this one

struct WatchedJournal;

// A company file open through this layer: the engine's own file object follows it in memory.
struct Watched {
    sqlite3_file base;
    sqlite3_file* inner;
    const char* name;               // the engine's own name for it, which its journal's name leads back to
    QString* path;                  // as the engine opened it
    const volatile void* index;     // the first region of the journal's index, once mapped
    WatchedJournal* journal;        // the connection's journal, while it is open
    bool writing;                   // the connection holds the journal's write lock
    bool asked;                     // the hold was asked for its mark (MarkJournalGeneration)
    quint32 pendingMark;            // written by the transaction under way, not yet in the journal
};

// A company's journal open through this layer.
struct WatchedJournal {
    sqlite3_file base;
    sqlite3_file* inner;
    Watched* company;               // the connection's company file; none for a journal opened otherwise
};

sqlite3_io_methods g_companyMethods;
sqlite3_io_methods g_journalMethods;

template <class T>
T* watched(sqlite3_file* f)
{
    return reinterpret_cast<T*>(f);
}

template <class T>
sqlite3_file* inner(sqlite3_file* f)
{
    return watched<T>(f)->inner;
}

// The company files open now, by the engine's name for each.
class OpenCompanies {
public:
    void add(Watched* w)
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_byName[w->name] = w;
    }
    void remove(Watched* w)
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        if (const auto it = m_byName.find(w->name); it != m_byName.end() && it->second == w)
            m_byName.erase(it);
    }
    Watched* named(const char* name)
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        const auto it = m_byName.find(name);
        return it == m_byName.end() ? nullptr : it->second;
    }

private:
    std::mutex m_mutex;
    std::unordered_map<const char*, Watched*> m_byName;
};

OpenCompanies& openCompanies()
{
    static OpenCompanies companies;
    return companies;
}

// The file's header as the file itself holds it (the engine's file object reads the file, never the journal).
QByteArray headerInTheFile(Watched* w)
{
    QByteArray header(kFileHeaderBytes, '\0');
    const int rc = w->inner->pMethods->xRead(w->inner, header.data(), kFileHeaderBytes, 0);
    return rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ ? header : QByteArray();
}

// A generation begins with its header: its record, before anything of it is written.
void recordGeneration(Watched* w, const QByteArray& journalHeader)
{
    const std::optional<quint64> salts = JournalSalts(journalHeader);
    const QByteArray base = headerInTheFile(w);
    if (!salts || base.isEmpty())
        return;
    // A first transaction the program did not start writes no mark of its own: the base's is the generation's.
    const quint32 mark = std::exchange(w->pendingMark, 0);
    WriteJournalRecord(*w->path, JournalRecord{*salts, base, {mark ? mark : MarkOf(base)}});
}

// A mark written into a generation that had begun already (the engine could not start a new one: a reader still
// used the last one's frames) belongs to that generation too.
void addMarkToGeneration(Watched* w, WatchedJournal* j)
{
    const quint32 mark = std::exchange(w->pendingMark, 0);
    QByteArray header(kJournalHeaderBytes, '\0');
    if (j->inner->pMethods->xRead(j->inner, header.data(), kJournalHeaderBytes, 0) != SQLITE_OK)
        return;
    const std::optional<quint64> salts = JournalSalts(header);
    if (!salts)
        return;
    std::optional<JournalRecord> record = ReadJournalRecord(*w->path);
    if (!record || record->salts != *salts) {
        // Begun by a program that keeps no record: what the file holds now is one of its states.
        const QByteArray now = headerInTheFile(w);
        if (now.isEmpty())
            return;
        record = JournalRecord{*salts, now, {MarkOf(now)}};
    }
    if (record->marks.contains(mark))
        return;
    record->marks << mark;
    WriteJournalRecord(*w->path, *record);
}

bool generationDue(const Watched* w)
{
    if (!w->index)
        return false;
    const volatile quint32* words = static_cast<const volatile quint32*>(w->index);
    const quint32 last = words[kLastFrameWord];
    return last == 0 || words[kCopiedFramesWord] >= last;
}

// The files a connection on a moved company leaves beside the old name: the engine does not remove a journal
// whose file is no longer at the name. Emptied as it closed (given back), they hold nothing; they go unless a
// station uses them (the file now at the name, or another moved one through the same name).
void removeEmptyFilesLeftAt(const QString& path)
{
    const QString journal = path + QStringLiteral("-wal");
    const QString shm = path + QStringLiteral("-shm");
    const QStringList files{journal, shm, JournalRecordPath(path)};
    const QFileInfo left(journal);
    if (!left.exists() || left.size() != 0 || ShmInUse(shm))
        return;
    if (QFile::exists(path))
        RemoveWhileNobodyHasItOpen(path, files);
    else
        for (const QString& f : files)
            QFile::remove(f);
}

int companyClose(sqlite3_file* f)
{
    Watched* w = watched<Watched>(f);
    openCompanies().remove(w);
    int moved = 0;
    w->inner->pMethods->xFileControl(w->inner, SQLITE_FCNTL_HAS_MOVED, &moved);
    const int rc = w->inner->pMethods->xClose(w->inner);
    if (moved)
        removeEmptyFilesLeftAt(*w->path);
    delete w->path;
    return rc;
}

int companyShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    const int rc = inner<Watched>(f)->pMethods->xShmMap(inner<Watched>(f), region, size, extend, out);
    if (rc == SQLITE_OK && region == 0 && *out)
        watched<Watched>(f)->index = *out;
    return rc;
}

// A connection that closes while another keeps the file open (a reader whose user cannot write the company,
// which removes nothing as it closes) leaves the journal beside the file. Emptied by this connection's close (given
// back), that journal holds no generation, and its record goes now, under the journal's write lock, so that no
// station is starting a generation meanwhile; the next one writes its own.
void forgetEmptiedJournal(Watched* w)
{
    sqlite3_file* company = w->inner;
    if (!w->journal
        || company->pMethods->xShmLock(company, kWriteLock, 1, SQLITE_SHM_LOCK | SQLITE_SHM_EXCLUSIVE) != SQLITE_OK)
        return;
    sqlite3_file* journal = w->journal->inner;
    sqlite3_int64 bytes = 0;
    if (journal->pMethods->xFileSize(journal, &bytes) == SQLITE_OK && bytes < kJournalHeaderBytes)
        QFile::remove(JournalRecordPath(*w->path));
    company->pMethods->xShmLock(company, kWriteLock, 1, SQLITE_SHM_UNLOCK | SQLITE_SHM_EXCLUSIVE);
}

// The engine lets the journal's index go as the connection closes, removing it when the journal goes too.
int companyShmUnmap(sqlite3_file* f, int remove)
{
    Watched* w = watched<Watched>(f);
    if (!remove)
        forgetEmptiedJournal(w);
    w->index = nullptr;
    return w->inner->pMethods->xShmUnmap(w->inner, remove);
}

int companyShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    const int rc = inner<Watched>(f)->pMethods->xShmLock(inner<Watched>(f), offset, n, flags);
    Watched* w = watched<Watched>(f);
    if (rc == SQLITE_OK && offset == kWriteLock && n == 1 && (flags & SQLITE_SHM_EXCLUSIVE)) {
        w->writing = (flags & SQLITE_SHM_LOCK) != 0;
        w->asked = false;
        // A transaction that ends before its first frame (rolled back) wrote no mark into the journal.
        if (!w->writing)
            w->pendingMark = 0;
    }
    return rc;
}

int journalClose(sqlite3_file* f)
{
    WatchedJournal* j = watched<WatchedJournal>(f);
    if (j->company && j->company->journal == j)
        j->company->journal = nullptr;
    return j->inner->pMethods->xClose(j->inner);
}

int journalWrite(sqlite3_file* f, const void* from, int n, sqlite3_int64 at)
{
    WatchedJournal* j = watched<WatchedJournal>(f);
    if (Watched* w = j->company) {
        if (at == 0 && n == kJournalHeaderBytes)
            recordGeneration(w, QByteArray(static_cast<const char*>(from), n));
        else if (w->pendingMark)
            addMarkToGeneration(w, j);
    }
    return j->inner->pMethods->xWrite(j->inner, from, n, at);
}

// Every call the layer does not look at goes to the engine's own file object, unchanged.
template <class T>
void passThrough(sqlite3_io_methods* m, const sqlite3_io_methods* engine)
{
    m->iVersion = engine->iVersion;
    m->xClose = [](sqlite3_file* f) { return inner<T>(f)->pMethods->xClose(inner<T>(f)); };
    m->xRead = [](sqlite3_file* f, void* to, int n, sqlite3_int64 at) {
        return inner<T>(f)->pMethods->xRead(inner<T>(f), to, n, at);
    };
    m->xWrite = [](sqlite3_file* f, const void* from, int n, sqlite3_int64 at) {
        return inner<T>(f)->pMethods->xWrite(inner<T>(f), from, n, at);
    };
    m->xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return inner<T>(f)->pMethods->xTruncate(inner<T>(f), size); };
    m->xSync = [](sqlite3_file* f, int flags) { return inner<T>(f)->pMethods->xSync(inner<T>(f), flags); };
    m->xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
        return inner<T>(f)->pMethods->xFileSize(inner<T>(f), size);
    };
    m->xLock = [](sqlite3_file* f, int level) { return inner<T>(f)->pMethods->xLock(inner<T>(f), level); };
    m->xUnlock = [](sqlite3_file* f, int level) { return inner<T>(f)->pMethods->xUnlock(inner<T>(f), level); };
    m->xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return inner<T>(f)->pMethods->xCheckReservedLock(inner<T>(f), out);
    };
    m->xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return inner<T>(f)->pMethods->xFileControl(inner<T>(f), op, arg);
    };
    m->xSectorSize = [](sqlite3_file* f) { return inner<T>(f)->pMethods->xSectorSize(inner<T>(f)); };
    m->xDeviceCharacteristics = [](sqlite3_file* f) {
        return inner<T>(f)->pMethods->xDeviceCharacteristics(inner<T>(f));
    };
    m->xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return inner<T>(f)->pMethods->xShmMap(inner<T>(f), region, size, extend, out);
    };
    m->xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return inner<T>(f)->pMethods->xShmLock(inner<T>(f), offset, n, flags);
    };
    m->xShmBarrier = [](sqlite3_file* f) { inner<T>(f)->pMethods->xShmBarrier(inner<T>(f)); };
    m->xShmUnmap = [](sqlite3_file* f, int remove) { return inner<T>(f)->pMethods->xShmUnmap(inner<T>(f), remove); };
    m->xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
        return inner<T>(f)->pMethods->xFetch(inner<T>(f), at, n, out);
    };
    m->xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* page) {
        return inner<T>(f)->pMethods->xUnfetch(inner<T>(f), at, page);
    };
}

void fillMethods(const sqlite3_io_methods* engine)
{
    static std::once_flag once;
    std::call_once(once, [engine] {
        passThrough<Watched>(&g_companyMethods, engine);
        g_companyMethods.xClose = companyClose;
        g_companyMethods.xShmMap = companyShmMap;
        g_companyMethods.xShmUnmap = companyShmUnmap;
        g_companyMethods.xShmLock = companyShmLock;
        passThrough<WatchedJournal>(&g_journalMethods, engine);
        g_journalMethods.xClose = journalClose;
        g_journalMethods.xWrite = journalWrite;
    });
}

// Company files and their journals are watched: the engine's other files (a rollback journal, temporary files)
// are its own.
int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    const bool company = (flags & SQLITE_OPEN_MAIN_DB) && name;
    const bool journal = (flags & SQLITE_OPEN_WAL) && name;
    if (!company && !journal)
        return g_engine->xOpen(g_engine, name, f, flags, outFlags);
    // The engine's file object goes after the larger of the two, whichever this one is.
    sqlite3_file* own = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(Watched));
    f->pMethods = nullptr;
    const int rc = g_engine->xOpen(g_engine, name, own, flags, outFlags);
    if (rc != SQLITE_OK || !own->pMethods)
        return rc;
    fillMethods(own->pMethods);
    if (company) {
        Watched* w = watched<Watched>(f);
        w->inner = own;
        w->name = name;
        w->path = new QString(QFile::decodeName(name));
        w->index = nullptr;
        w->journal = nullptr;
        w->writing = w->asked = false;
        w->pendingMark = 0;
        openCompanies().add(w);
        f->pMethods = &g_companyMethods;
    } else {
        WatchedJournal* j = watched<WatchedJournal>(f);
        j->inner = own;
        j->company = openCompanies().named(sqlite3_filename_database(name));
        if (j->company)
            j->company->journal = j;
        f->pMethods = &g_journalMethods;
    }
    return rc;
}

// The engine removes a journal only as the last connection on its file closes, holding the file to itself:
// the record of it goes at the same time.
int xDelete(sqlite3_vfs*, const char* name, int syncFolder)
{
    const int rc = g_engine->xDelete(g_engine, name, syncFolder);
    const QString path = QFile::decodeName(name);
    if (rc == SQLITE_OK && path.endsWith(QLatin1String("-wal")))
        QFile::remove(JournalRecordPath(path.chopped(4)));
    return rc;
}

} // namespace

void WatchJournals()
{
    static std::once_flag once;
    std::call_once(once, [] {
        g_engine = sqlite3_vfs_find(nullptr);
        if (!g_engine)
            return;
        static sqlite3_vfs layer;
        layer = *g_engine;
        layer.zName = "conccuentas";
        layer.pAppData = nullptr;
        layer.szOsFile = int(sizeof(Watched)) + g_engine->szOsFile;
        layer.xOpen = xOpen;
        layer.xDelete = xDelete;
        layer.xAccess = [](sqlite3_vfs*, const char* name, int what, int* out) {
            return g_engine->xAccess(g_engine, name, what, out);
        };
        layer.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
            return g_engine->xFullPathname(g_engine, name, n, out);
        };
        layer.xDlOpen = [](sqlite3_vfs*, const char* name) { return g_engine->xDlOpen(g_engine, name); };
        layer.xDlError = [](sqlite3_vfs*, int n, char* out) { g_engine->xDlError(g_engine, n, out); };
        layer.xDlSym = [](sqlite3_vfs*, void* lib, const char* name) { return g_engine->xDlSym(g_engine, lib, name); };
        layer.xDlClose = [](sqlite3_vfs*, void* lib) { g_engine->xDlClose(g_engine, lib); };
        layer.xRandomness = [](sqlite3_vfs*, int n, char* out) { return g_engine->xRandomness(g_engine, n, out); };
        layer.xSleep = [](sqlite3_vfs*, int us) { return g_engine->xSleep(g_engine, us); };
        layer.xCurrentTime = [](sqlite3_vfs*, double* out) { return g_engine->xCurrentTime(g_engine, out); };
        layer.xGetLastError = [](sqlite3_vfs*, int n, char* out) { return g_engine->xGetLastError(g_engine, n, out); };
        layer.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* out) {
            return g_engine->xCurrentTimeInt64(g_engine, out);
        };
        layer.xSetSystemCall = [](sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
            return g_engine->xSetSystemCall(g_engine, name, call);
        };
        layer.xGetSystemCall = [](sqlite3_vfs*, const char* name) { return g_engine->xGetSystemCall(g_engine, name); };
        layer.xNextSystemCall = [](sqlite3_vfs*, const char* name) { return g_engine->xNextSystemCall(g_engine, name); };
        sqlite3_vfs_register(&layer, 1);
    });
}

void MarkJournalGeneration(sqlite3* db)
{
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f
        || f->pMethods != &g_companyMethods)
        return;
    Watched* w = watched<Watched>(f);
    if (!w->writing || std::exchange(w->asked, true) || !generationDue(w))
        return;
    quint32 mark = 0;
    while (mark == 0)
        mark = QRandomGenerator::system()->generate();
    w->pendingMark = mark;
    // The header holds it as a signed number.
    const QByteArray pragma = "PRAGMA application_id=" + QByteArray::number(qint32(mark));
    if (sqlite3_exec(db, pragma.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        w->pendingMark = 0;
}

} // namespace sqlcompat
