#pragma once
// Keeps the record beside each company's journal (JournalRecord.h) as the engine works, whatever leads it to
// copy the journal into the file: a transaction that filled it, a connection that gives it back, the last one
// to close. It is a thin layer over the engine's own file layer, made the process's default, that does every
// read and write through it unchanged and only looks on: before a copy begins it records that one is under way,
// and once it ends, the file's state; when the engine removes a journal, its record goes with it; and when a
// connection whose file was moved away closes, the empty journal and shared-memory files it leaves beside the
// old name go too, once nobody uses them.

namespace sqlcompat {

// Put in place once; every connection opened after it, in this process, is watched.
void WatchJournals();

} // namespace sqlcompat
