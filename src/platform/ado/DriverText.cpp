/*
 * Finds the first character no driver sends as it is (a NUL, or a surrogate half without its
 * partner) and, using the SQL tokenizer, whether it falls inside a quoted literal and where in
 * that literal's value; separately flags texts holding a brace or an escape's long-form opening.
 */
#include "DriverText.h"

#include "platform/sqlite/SqlTokens.h"

namespace ado {

qsizetype UnsendableCharacterAt(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isNull())
            return i;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            return i;
    }
    return -1;
}

UnsendablePlace FindUnsendable(QStringView text)
{
    UnsendablePlace place;
    place.at = UnsendableCharacterAt(text);
    if (place.at < 0)
        return place;
    sqlcompat::TokenKind previous = sqlcompat::TokenKind::Space;
    // Each scan resumes where the previous token ended; tokens ending at or before the bad
    // character are skipped, so the loop stops at the token that holds it.
    for (qsizetype i = 0, end = 0; i <= place.at; i = end) {
        previous = sqlcompat::ScanToken(text, i, previous, &end);
        if (place.at >= end)
            continue;
        if (previous != sqlcompat::TokenKind::String)
            return place;
        place.inLiteral = true;
        place.inValue = 0;
        // Starts after the opening quote and counts a doubled quote once: for 'a''b followed by a
        // NUL at index 5, j visits 1, 2 (skipping 3), 4, giving inValue 3 and before "a'b".
        for (qsizetype j = i + 1; j < place.at; ++j, ++place.inValue) {
            place.before += text[j];
            if (text[j] == u'\'' && j + 1 < place.at)
                ++j;
        }
        return place;
    }
    return place;
}

bool DriverMayRewrite(QStringView text)
{
    return text.contains(u'{') || text.contains(u'}') || text.contains(u"--(*");
}

} // namespace ado
