#pragma once
// A file as the disk describes it: what it is (device and number) and its state (length and times). Two equal
// states of one file mean that nobody wrote it in between.

#include <QString>
#include <QtGlobal>

namespace sqlcompat {

struct FileState {
    quint64 device = 0;
    quint64 number = 0;
    qint64 size = -1;      // -1: no such file
    qint64 modified = 0;   // nanoseconds
    qint64 changed = 0;    // nanoseconds, the inode's own change time: no copy of other bytes keeps it

    bool operator==(const FileState&) const = default;
};

// The state of the file `path` names.
FileState StateOfPath(const QString& path);

} // namespace sqlcompat
