#pragma once
// What the opening of a company knows of its files, looked at once, as the opening begins: the real file the
// name reaches (CompanyFileName.h), held by a descriptor of its own so that every later question is asked of that
// file and no other; the file's header, its names on the disk, the journal's header and its record beside it
// (JournalRecord.h), and which of the engine's files stand beside it. The opening asks it, in turn, whether the
// file is open elsewhere under another name, whether the journal beside the name is another file's, whether a
// journal left by a station that died goes on top of what the file holds (and sets it aside when it does not),
// whether the file is a company's and whether this user may write it.

#include "CompanyFileName.h"
#include "FileCheck.h"
#include "JournalRecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace sqlcompat {

// What was found of a journal left beside the name by a station that ended without closing the company.
struct LeftJournal {
    enum Outcome {
        Kept,             // none, or one the engine applies (written on what the file holds, or by a program
                          // that keeps no record)
        SetAside,         // written on other content: renamed beside the file, never removed
        CannotSetAside,   // written on other content, and this user cannot set it aside
    };
    Outcome outcome = Kept;
    QString journal;      // its name beside the company ("empresa.db-wal")
    QString aside;        // where it was put, with its record beside it ("-base" added)
    JournalFinding finding = JournalFinding::Nothing;   // why: the file holds another company, or another state
                                                        // of this one (OnOtherContent)
};

class CompanyFiles {
public:
    explicit CompanyFiles(const QString& name);
    CompanyFiles(const CompanyFiles&) = delete;
    CompanyFiles& operator=(const CompanyFiles&) = delete;

    // Nothing at all by that name: no sentence, the opener says it as it always did.
    bool missing() const { return m_file.missing; }
    // "" when the name reaches a file; otherwise why it reaches none, as a sentence for the operator.
    const QString& problem() const { return m_file.problem; }
    // The real file: absolute, with no link and no "." or ".." left in it.
    const QString& path() const { return m_file.path; }

    // Whether a connection of any program (this one too) has the file open now.
    bool heldOpen() const;

    // "" unless the file is open in some program under another name; then a sentence for the operator. Opening it
    // by this name would give it a second journal, and what was saved in the first one would be lost.
    QString openUnderAnotherName() const;

    // "" unless the journal beside the name serves another file, moved away while a station worked on it (see
    // EngineLocks.h); then a sentence for the operator.
    QString journalOfAnotherFile() const;

    // A journal that no station holds is what a station left when it ended without closing (killed, a crash, a
    // power cut). The engine applies whatever journal it finds to whatever file is at the name: right when the
    // file holds what the journal was written on, and it gives back what the station committed; wrong when the
    // file holds other content (another company, or a backup of this one put at the name), which it would
    // damage. Such a journal is set aside before the engine opens the file: renamed beside the file, with its
    // record, never removed, and the file opens as it is. Looked at again while no station can open the file.
    LeftJournal setAsideJournalOfOtherContent();

    // "" when the file is a database of the engine with one name on the disk, holding every table (or view) of
    // `requiredTables` (names without regard to case); otherwise why not, as a message for the operator. A file
    // with more than one name (a hard link) is refused: the engine keeps its journal beside the name it was
    // opened by, so two programs opening it by two names would each write a journal of their own and damage it.
    QString fileProblem(const QStringList& requiredTables) const;

    // "" when this user may write the file and its folder; otherwise which cannot be written (FileCheck.h).
    QString writeProblem() const;

    // After an opening failed: removes the engine's files that it left beside the file where the look saw none.
    void removeWhatTheEngineLeft() const;

private:
    void lookAtTheJournal();
    JournalFinding journalFinding() const;

    CompanyFile m_file;
    int m_fd = -1;                 // kept for the life of the process (EngineLocks.h)
    qint64 m_size = -1;
    quint64 m_names = 0;           // on the disk
    QByteArray m_header;           // the file's first bytes, read from the file itself
    QByteArray m_journalHeader;    // the journal's first bytes; empty when there is none
    std::optional<JournalRecord> m_record;
    EngineFiles m_beside;          // the engine's files beside the name
};

} // namespace sqlcompat
