/*
 * Reads a file's device, number, length and times through stat(), into one comparable state.
 */
#include "FileState.h"

#include <QFile>
#include <sys/stat.h>

namespace sqlcompat {

namespace {

FileState stateOf(const struct stat& data)
{
    FileState s;
    s.device = quint64(data.st_dev);
    s.number = quint64(data.st_ino);
    s.size = qint64(data.st_size);
    // Seconds and nanoseconds become one count: 2 s and 5 ns give 2000000005.
    s.modified = qint64(data.st_mtim.tv_sec) * 1000000000 + data.st_mtim.tv_nsec;
    s.changed = qint64(data.st_ctim.tv_sec) * 1000000000 + data.st_ctim.tv_nsec;
    return s;
}

} // namespace

FileState StateOfPath(const QString& path)
{
    struct stat data {};
    // When stat fails (no such file), the default state, with size -1, is returned.
    return ::stat(QFile::encodeName(path).constData(), &data) == 0 ? stateOf(data) : FileState{};
}

} // namespace sqlcompat
