#pragma once
// What a reader without locks needs to know that the file did not change under it: the file's identity,
// length and times, whether a journal stands beside it and whether some connection has it open. Taken before
// and after a read, two equal snapshots mean that nobody wrote the file in between.

#include "FileState.h"

#include <QString>

namespace sqlcompat {

struct FileSnapshot {
    FileState file;
    bool journal = false;  // a "-wal" beside it
    bool held = false;     // a connection of some program has it open

    bool operator==(const FileSnapshot&) const = default;
};

FileSnapshot SnapshotOf(const QString& file);

} // namespace sqlcompat
