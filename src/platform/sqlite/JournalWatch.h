#pragma once
// Keeps the record beside each company's journal (JournalRecord.h) as the engine writes the journal. It is a thin
// layer over the engine's own file layer, made the process's default, that does every read and write through it
// unchanged and only looks on: when the engine writes a journal's header (a new generation begins, whichever of
// the program's connections writes first after a copy that took every page), the record is written, before the
// header, with the file's header as it stands then and the mark that first transaction writes; a mark written
// into a generation already under way is added to its record. When the engine removes a journal, its record goes
// with it, and so it does when a connection closes leaving an emptied journal to one that stays (a reader that
// cannot remove it); when a connection whose file was moved away closes, the empty journal and shared-memory files
// it leaves beside the old name go too, once nobody uses them.
//
// The marks are written by the program's connections (MarkJournalGeneration), so that any copy of a generation
// into the file, whole or cut short, carries its mark: the engine copies pages in the order of their numbers, the
// header's page first, and a copy that leaves the header's page for later (a reader still needs its older form)
// leaves the base's header in the file.

struct sqlite3;

namespace sqlcompat {

// Put in place once; every connection opened after it, in this process, is watched.
void WatchJournals();

// Called by a watched connection inside a transaction, before the transaction's first change: when the journal's
// next frames will start a new generation (every frame of the last one is in the file, or there is none), writes a
// fresh random mark into the file's header within the transaction. Asked once per hold of the journal's write
// lock (a connection that does not hold it yet, or a connection of another file layer, is left as it is).
void MarkJournalGeneration(sqlite3* db);

} // namespace sqlcompat
