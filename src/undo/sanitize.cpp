/*
 * Swaps characters one for one, so the length never changes: a/b: "c"? becomes a_b_ 'c'_.
 */
#include "undo/sanitize.h"

QString sanitizeFileName(const QString& name)
{
    QString out = name;
    for (QChar& c : out) {
        switch (c.unicode()) {
        case '*': case '/': case ':': case '<': case '>': case '?': case '\\': case '|':
            c = QLatin1Char('_');
            break;
        case '"':
            c = QLatin1Char('\'');
            break;
        default:
            break;
        }
    }
    return out;
}
