#pragma once
// The record kept beside a company's journal ("-wal-base" after the file's name): which content the journal's
// changes go on top of, told by the content itself. In journal (WAL) mode the engine writes the company file only
// when it copies the journal into it, and it starts the journal anew (new salts in its header) only once a copy
// has taken every page. So each run of the journal between two such starts (a generation) goes on top of one
// content of the file, its base; and the first transaction of each generation the program writes puts a fresh
// random mark into the file's header (JournalWatch.h), which every copy of that generation into the file takes
// there with its first page. The record keeps the generation's salts, the file's header as the generation began
// (its base) and the marks the generation wrote; it is written once per generation, as it begins.
//
// At the next opening, the journal's header and the file's first bytes (its header, read from the file itself,
// not through the journal) are set beside the record: the file holds the content the journal goes on top of when
// its header is the base's, or it carries one of the generation's marks with nothing else in its header changed
// but what the generation's own transactions change. A journal whose salts the record does not speak of was
// written by a program that keeps no record (the sqlite3 shell, a script): it is the engine's to apply.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace sqlcompat {

// The engine's header at the start of every database file, and at the start of its journal.
inline constexpr int kFileHeaderBytes = 100;
inline constexpr int kJournalHeaderBytes = 32;

// The mark a generation writes: the header's application id, a field the suite's schema does not use.
quint32 MarkOf(const QByteArray& fileHeader);

// The salts of a journal whose header the engine wrote (its first kJournalHeaderBytes bytes); none when those
// bytes are no journal header (a journal cut short, or emptied).
std::optional<quint64> JournalSalts(const QByteArray& journalHeader);

struct JournalRecord {
    quint64 salts = 0;       // of the journal generation the record is about
    QByteArray base;         // the file's header as the generation began (kFileHeaderBytes)
    QList<quint32> marks;    // the file's header carries one of these once a copy of the generation took it there
                             // (the base's own, when the generation's first transaction wrote none)
};

// Where the record of `file`'s journal is kept.
QString JournalRecordPath(const QString& file);

// Writes the record in place, synced to the disk before it returns, so that it stands before the journal the
// generation writes; a record that cannot be read whole later is taken for none. False when it could not be
// written.
bool WriteJournalRecord(const QString& file, const JournalRecord& record);

// The record of `file`'s journal; none when there is none, or it cannot be read whole.
std::optional<JournalRecord> ReadJournalRecord(const QString& file);

enum class JournalFinding {
    Nothing,          // no journal that holds a change
    NotRecorded,      // a journal the record does not speak of: the engine applies it, as to any writer's
    OnThisContent,    // written on top of what the file holds: applied, and nothing committed is lost
    OnOtherContent,   // the file holds another company, or another state of this one: applied, it would damage it
};

// What `journalHeader` (the journal's first bytes, empty when there is no journal) is, given the record and the
// file's header now.
JournalFinding JudgeJournal(const QByteArray& journalHeader, const std::optional<JournalRecord>& record,
                            const QByteArray& fileHeader);

} // namespace sqlcompat
