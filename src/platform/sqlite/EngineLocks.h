#pragma once
// What the engine's locks on a company file tell other programs. Every connection that has the file open, in
// any program, keeps a read lock on the shared bytes of the file's lock page (past any data, never written),
// and in journal (WAL) mode its journal stands beside the name it opened the file by, with a shared-memory
// file ("-shm") on which it keeps a lock of its own. A lock with no journal beside the name at hand means the
// file is open under another name: a hard link made, or the file renamed, while a station worked on it. A
// shared-memory file held while the file at its name is not means the journal belongs to another file.
//
// The engine's locks belong to the process, and closing any descriptor of a file drops every one the process
// holds on it: a look never closes one. Each file looked at keeps one descriptor for the life of the process,
// given up only once the file has no name left on the disk (nobody can open it any more).

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

struct sqlite3;

namespace sqlcompat {

// The descriptor this process keeps of the file `file` names now, opened for writing where this user may: the
// file is looked at, and held, through it by what it is rather than by its name (it may be moved while open).
// -1 when there is no such file or it cannot be opened.
int KeptDescriptorOf(const QString& file);

// Whether a connection of any program (this one too) has the file open now: `fd` is its kept descriptor, or
// the file is the one `file` names now.
bool HeldOpen(int fd);
bool HeldOpen(const QString& file);

// Runs `work` while no connection of any program has the file of the kept descriptor `fd` open, holding the file
// to itself meanwhile (every open connection keeps a read lock on it, and one that opens waits); false, and
// `work` not run, when one has it or this user cannot hold it.
bool WhileNobodyHasItOpen(int fd, const std::function<void()>& work);

// Removes each of `paths` while no connection of any program has `file` open; false, and nothing removed, when
// one has it.
bool RemoveWhileNobodyHasItOpen(const QString& file, const QStringList& paths);

// Whether a connection of some program uses the shared-memory file `shm` (the journal's index) now.
bool ShmInUse(const QString& shm);

// "" unless the journal beside `file`'s name is in use by a connection to another file: the file that had
// this name was moved away, or renamed, while a station worked on it, and another was put in its place. Then a
// sentence for the operator. Opened now, this file would be read and written through the other file's
// journal, and whichever station closed last would write one company's changes into the other. `fd` is the
// kept descriptor of the file at the name.
QString JournalOfAnotherFile(const QString& file, int fd);

// Whether the name `db` opened its file by no longer reaches that file: the file was renamed or moved, or its
// name removed, since. A connection opened now by that name would be on another file, or on none.
bool NameLeftTheFile(sqlite3* db);

} // namespace sqlcompat
