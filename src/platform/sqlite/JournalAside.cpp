#include "JournalAside.h"

#include "EngineLocks.h"
#include "JournalRecord.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace sqlcompat {

namespace {

// The engine writes a journal's header with its first change: a shorter one holds nothing to apply.
constexpr qint64 kJournalHeaderBytes = 32;

// A name beside the file that no other file has: the journal's name, "apartado" and when.
QString asideName(const QString& journal)
{
    const QString base = journal + QStringLiteral("-apartado-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo::exists(name + QStringLiteral("-base")); ++n)
        name = base + QStringLiteral("-%1").arg(n);
    return name;
}

bool renameTo(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

JournalLook SetAsideJournalOfAnotherFile(const QString& file)
{
    const QString journal = file + QStringLiteral("-wal");
    // A station that has the file open uses its journal: the journal is this file's.
    if (StateOfPath(journal).size < kJournalHeaderBytes || HeldOpen(file) || JournalBelongsHere(file))
        return {};
    QString aside;
    bool setAside = false;
    bool looked = false;
    const bool alone = WhileNobodyHasItOpen(file, [&] {
        // Looked at again now that no station can open the file meanwhile.
        looked = StateOfPath(journal).size < kJournalHeaderBytes || JournalBelongsHere(file);
        if (looked)
            return;
        aside = asideName(journal);
        setAside = renameTo(journal, aside);
        if (!setAside)
            return;
        looked = true;
        // The record says which file the journal was written on; the index of shared memory is rebuilt from
        // the journal whenever one is opened, and this one has none left.
        if (QFileInfo::exists(JournalRecordPath(file)))
            renameTo(JournalRecordPath(file), aside + QStringLiteral("-base"));
        QFile::remove(file + QStringLiteral("-shm"));
    });
    if (setAside)
        return {QStringLiteral("Junto a la empresa \"%1\" había un diario de cambios (%2) que dejó una estación que "
                               "terminó sin cerrarla, y que no se escribió sobre este archivo tal como está: se "
                               "escribió sobre otro archivo que tenía este nombre, o sobre este mismo antes de que se "
                               "pusiera otro contenido en su lugar (una copia de respaldo, otra empresa). Aplicado "
                               "aquí, habría mezclado sus cambios con esta empresa y la habría dañado. Se apartó sin "
                               "borrarlo, como \"%3\", y la empresa se abre tal como está su archivo. Los cambios que "
                               "guarda ese diario son del archivo sobre el que se escribió: el administrador puede "
                               "recuperarlos con él.")
                    .arg(QDir::toNativeSeparators(file), QFileInfo(journal).fileName(), QDir::toNativeSeparators(aside)),
                QString()};
    // A station that opened the file meanwhile holds it: what it found is its own to say.
    if (alone ? !looked : !HeldOpen(file))
        return {QString(),
                QStringLiteral("La empresa \"%1\" no se puede abrir ahora: junto a ella hay un diario de cambios (%2) "
                               "que dejó una estación que terminó sin cerrarla, y que no se escribió sobre este "
                               "archivo tal como está. Aplicado, mezclaría otros cambios con esta empresa y la "
                               "dañaría, y este usuario no puede apartarlo. Ábrala primero con un usuario que pueda "
                               "escribir en su carpeta: el diario se apartará sin borrarlo.")
                    .arg(QDir::toNativeSeparators(file), QFileInfo(journal).fileName())};
    return {};
}

} // namespace sqlcompat
