#pragma once
// What a text must not hold to reach a server through an ODBC driver exactly as it was judged. A driver reads
// the text by rules of its own before the server does: it ends the text at a NUL, cannot convert half of a
// surrogate pair, and rewrites the ODBC escapes it finds ("{d ...}", "{fn ...}", "{call ...}", and their long
// form "--(*vendor(...),product(...) ... *)--"), deciding by its own reading of comments and literals which
// braces are escapes. That reading differs from the server's (nested comments, Oracle's q'[...]' literals), so
// no place in a text is safe for an escape that the driver is given to scan.

#include <QString>
#include <QStringView>

namespace ado {

// Where the first character stands that no driver sends as it is: a NUL, or half of a surrogate pair; -1 when
// there is none.
qsizetype UnsendableCharacterAt(QStringView text);

// Where such a character stands for the operator: the program writes every value it is given into a quoted
// literal of the statement, so inside one its place is counted in the literal's value (a doubled quote counts
// once), which is the operator's field as the program wrote it (a search's wildcards with it), and `before` is
// that value up to it.
struct UnsendablePlace {
    qsizetype at = -1;         // in the whole text; -1 when there is no such character
    bool inLiteral = false;
    qsizetype inValue = -1;    // in the literal's value, from 0
    QString before;            // the literal's value before it
};
UnsendablePlace FindUnsendable(QStringView text);

// True when the text holds, anywhere, something an escape-scanning driver may rewrite: a brace, or the opening
// of an escape's long form.
bool DriverMayRewrite(QStringView text);

} // namespace ado
