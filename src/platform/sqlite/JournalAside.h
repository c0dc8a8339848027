#pragma once
// How a journal that must not reach the file at the name (CompanyFiles.h says when) is kept: renamed beside the
// file as "<journal>-apartado-<date>-<time>", its record beside it with "-base" added, never removed, so that its
// changes can still be taken to the content they were written on. The journal's index in shared memory is
// rebuilt from the journal whenever one is opened, and the file keeps none.

#include <QString>

namespace sqlcompat {

// Sets the journal beside `file` aside, while no station can open the file (the caller holds it); where it was
// put, or "" when it could not be renamed (then nothing was moved).
QString SetJournalAside(const QString& file);

} // namespace sqlcompat
