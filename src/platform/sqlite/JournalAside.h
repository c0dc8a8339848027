#pragma once
// A journal ("-wal") beside a company's name that no station holds is what a station left when it ended
// without closing (killed, a crash, a power cut). The engine applies whatever journal it finds to whatever file
// is at the name: right when the file is the one the journal was written on, as it was, and it gives back what
// the station committed; wrong when another file was put at the name (the company was moved, another one or a
// backup copied there): it would write one company's changes into another, or into an older copy of itself, and
// damage it. Before the engine opens the file, such a journal is set aside: renamed beside the file, with its
// record, never removed (its changes belong to another file or a later state), and the file opens as it is.

#include <QString>

namespace sqlcompat {

struct JournalLook {
    QString notice;    // what was found and where it was put, for the operator; "" when nothing was done
    QString refusal;   // why the file cannot be opened now (the journal could not be set aside); "" otherwise
};

// Looks at the journal beside `file` (the real file, see CompanyFileName.h) before the engine opens it.
JournalLook SetAsideJournalOfAnotherFile(const QString& file);

} // namespace sqlcompat
