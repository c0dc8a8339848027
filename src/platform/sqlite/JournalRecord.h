#pragma once
// The record kept beside a company's journal ("-wal-base" after the file's name): which file, in which state,
// the journal was written on. In journal (WAL) mode the engine writes the company file only when it copies the
// journal into it, so the file's identity and state right after each copy, or the fact that a copy is under
// way, tells whether the file at the name is still the one, with the content, that the journal's changes go
// on top of. The engine itself cannot tell: it applies any journal it finds beside the name.

#include "FileState.h"

#include <QString>
#include <optional>

namespace sqlcompat {

struct JournalRecord {
    bool copying = false;   // a copy of the journal into the file began and was not seen to end
    FileState journal;      // the journal the record is about
    FileState file;         // the company file, as the last copy left it (or as the journal began on it)
};

// Where the record of `file`'s journal is kept.
QString JournalRecordPath(const QString& file);

// Writes the record whole or not at all (a new file put in place), synced to the disk before it returns, so
// that it stands before the engine writes into the company file.
bool WriteJournalRecord(const QString& file, const JournalRecord& record);

// The record of `file`'s journal; none when there is none or it cannot be read whole.
std::optional<JournalRecord> ReadJournalRecord(const QString& file);

// Whether the journal beside `file` was written on the file at that name, as it is now: the journal is the one
// recorded, and the file is the one recorded, in the recorded state (or the same file, when a copy into it was
// under way: the journal is then what makes it whole).
bool JournalBelongsHere(const QString& file);

// Serializes the writing of the record of the file with that device and number between the connections of
// every program: held by the constructor, let go by the destructor.
class JournalRecordLock {
public:
    JournalRecordLock(quint64 device, quint64 number);
    ~JournalRecordLock();
    JournalRecordLock(const JournalRecordLock&) = delete;
    JournalRecordLock& operator=(const JournalRecordLock&) = delete;

private:
    int m_fd = -1;
};

// Writes a record for the journal beside `file` as it begins, when it holds no change yet (the file then holds
// everything): the changes committed into it go on top of the file as it is now.
void NoteJournalStart(const QString& file);

} // namespace sqlcompat
