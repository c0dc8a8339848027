#include "JournalWatch.h"

#include "EngineLocks.h"
#include "JournalRecord.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <cstring>
#include <mutex>
#include <new>
#include <sqlite3.h>

namespace sqlcompat {

namespace {

// The engine's checkpoint lock among the shared-memory locks: held from the start of a copy to its very end
// (the file cut to length and synced).
constexpr int kCheckpointLock = 1;

sqlite3_vfs* g_engine = nullptr;   // the engine's own file layer, under this one

// A company file open through this layer: the engine's own file object follows it in memory.
struct Watched {
    sqlite3_file base;
    sqlite3_file* inner;
    QString* path;        // as the engine opened it
    quint64 device;       // the file that name reached then
    quint64 number;
    bool copying;
};

Watched* watched(sqlite3_file* f)
{
    return reinterpret_cast<Watched*>(f);
}

sqlite3_file* inner(sqlite3_file* f)
{
    return watched(f)->inner;
}

void record(Watched* w, bool copying)
{
    const JournalRecordLock hold(w->device, w->number);
    const FileState company = StateOfDescriptor(KeptDescriptor(w->device, w->number));
    if (company.size < 0)
        return;
    WriteJournalRecord(*w->path, JournalRecord{copying, StateOfPath(*w->path + QStringLiteral("-wal")), company});
    w->copying = copying;
}

// The files a connection on a moved company leaves beside the old name: the engine does not remove a journal
// whose file is no longer at the name. Emptied as it closed (given back), they hold nothing; they go unless a
// station uses them (the file now at the name, or another moved one through the same name).
void removeEmptyFilesLeftAt(const QString& path)
{
    const QString journal = path + QStringLiteral("-wal");
    const QString shm = path + QStringLiteral("-shm");
    const QStringList files{journal, shm, JournalRecordPath(path)};
    if (StateOfPath(journal).size != 0 || ShmInUse(shm))
        return;
    if (QFile::exists(path))
        RemoveWhileNobodyHasItOpen(path, files);
    else
        for (const QString& f : files)
            QFile::remove(f);
}

int xClose(sqlite3_file* f)
{
    Watched* w = watched(f);
    int moved = 0;
    w->inner->pMethods->xFileControl(w->inner, SQLITE_FCNTL_HAS_MOVED, &moved);
    const int rc = w->inner->pMethods->xClose(w->inner);
    if (moved)
        removeEmptyFilesLeftAt(*w->path);
    delete w->path;
    return rc;
}

int xFileControl(sqlite3_file* f, int op, void* arg)
{
    if (op == SQLITE_FCNTL_CKPT_START)
        record(watched(f), true);
    return inner(f)->pMethods->xFileControl(inner(f), op, arg);
}

int xShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    const int rc = inner(f)->pMethods->xShmLock(inner(f), offset, n, flags);
    if (watched(f)->copying && offset == kCheckpointLock && n == 1
        && flags == (SQLITE_SHM_UNLOCK | SQLITE_SHM_EXCLUSIVE))
        record(watched(f), false);
    return rc;
}

const sqlite3_io_methods* watchedMethods(const sqlite3_io_methods* engine)
{
    static sqlite3_io_methods methods;
    static std::once_flag once;
    std::call_once(once, [engine] {
        methods.iVersion = engine->iVersion;
        methods.xClose = xClose;
        methods.xRead = [](sqlite3_file* f, void* to, int n, sqlite3_int64 at) {
            return inner(f)->pMethods->xRead(inner(f), to, n, at);
        };
        methods.xWrite = [](sqlite3_file* f, const void* from, int n, sqlite3_int64 at) {
            return inner(f)->pMethods->xWrite(inner(f), from, n, at);
        };
        methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return inner(f)->pMethods->xTruncate(inner(f), size);
        };
        methods.xSync = [](sqlite3_file* f, int flags) { return inner(f)->pMethods->xSync(inner(f), flags); };
        methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return inner(f)->pMethods->xFileSize(inner(f), size);
        };
        methods.xLock = [](sqlite3_file* f, int level) { return inner(f)->pMethods->xLock(inner(f), level); };
        methods.xUnlock = [](sqlite3_file* f, int level) { return inner(f)->pMethods->xUnlock(inner(f), level); };
        methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
        };
        methods.xFileControl = xFileControl;
        methods.xSectorSize = [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); };
        methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
        };
        methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            return inner(f)->pMethods->xShmMap(inner(f), region, size, extend, out);
        };
        methods.xShmLock = xShmLock;
        methods.xShmBarrier = [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); };
        methods.xShmUnmap = [](sqlite3_file* f, int remove) { return inner(f)->pMethods->xShmUnmap(inner(f), remove); };
        methods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
            return inner(f)->pMethods->xFetch(inner(f), at, n, out);
        };
        methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* page) {
            return inner(f)->pMethods->xUnfetch(inner(f), at, page);
        };
    });
    return &methods;
}

// Only company files are watched: the engine's journals and temporary files are its own.
int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    if (!(flags & SQLITE_OPEN_MAIN_DB) || !name)
        return g_engine->xOpen(g_engine, name, f, flags, outFlags);
    Watched* w = watched(f);
    w->inner = reinterpret_cast<sqlite3_file*>(w + 1);
    w->base.pMethods = nullptr;
    const int rc = g_engine->xOpen(g_engine, name, w->inner, flags, outFlags);
    if (rc != SQLITE_OK || !w->inner->pMethods)
        return rc;
    w->path = new QString(QFile::decodeName(name));
    w->copying = false;
    if (!KeepFile(*w->path, &w->device, &w->number))
        w->device = w->number = 0;
    w->base.pMethods = watchedMethods(w->inner->pMethods);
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

} // namespace sqlcompat
