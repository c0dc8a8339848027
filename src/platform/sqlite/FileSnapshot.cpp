/*
 * Gathers the file's disk state, whether a "-wal" stands beside it and whether any connection
 * holds it open.
 */
#include "FileSnapshot.h"

#include "EngineLocks.h"

#include <QFileInfo>

namespace sqlcompat {

FileSnapshot SnapshotOf(const QString& file)
{
    FileSnapshot s;
    s.file = StateOfPath(file);
    s.journal = QFileInfo::exists(file + QStringLiteral("-wal"));
    s.held = HeldOpen(file);
    return s;
}

} // namespace sqlcompat
