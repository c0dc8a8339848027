/*
 * Sets a journal aside by renaming it under a fresh name beside the file, with its record
 * following as "-base", then removes the shared-memory file.
 */
#include "JournalAside.h"

#include "JournalRecord.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace sqlcompat {

namespace {

// A name beside the file that no other file has: the journal's name, "apartado" and when.
QString asideName(const QString& journal)
{
    const QString base = journal + QStringLiteral("-apartado-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    // A name is taken only when neither it nor its "-base" exists, so a second aside within the
    // same second gets "-2", then "-3".
    for (int n = 2; QFileInfo::exists(name) || QFileInfo::exists(name + QStringLiteral("-base")); ++n)
        name = base + QStringLiteral("-%1").arg(n);
    return name;
}

bool renameTo(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

QString SetJournalAside(const QString& file)
{
    const QString journal = file + QStringLiteral("-wal");
    const QString aside = asideName(journal);
    if (!renameTo(journal, aside))
        return QString();
    // The record moves only after the journal has, and a failure to rename it does not change the
    // result.
    if (QFileInfo::exists(JournalRecordPath(file)))
        renameTo(JournalRecordPath(file), aside + QStringLiteral("-base"));
    QFile::remove(file + QStringLiteral("-shm"));
    return aside;
}

} // namespace sqlcompat
