/*
 * Length and trimming rules for the account forms' text. Lengths count grapheme clusters rather
 * than UTF-16 units, and trimming treats line breaks as content, not as blank space.
 */
#include "account/AccountRules.h"

#include <QTextBoundaryFinder>

namespace vq {

namespace {

bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f' || u == 0x85 || u == 0x2028 || u == 0x2029;
}

bool isBlank(QChar c) { return c.isSpace() && !isLineBreak(c); }

} // namespace

// toNextBoundary() returns -1 past the end, which stops the loop, so empty text counts 0. An "e"
// followed by a combining accent is two QChars but counts 1.
qsizetype AccountRules::visibleLength(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString AccountRules::trimmedName(const QString& name)
{
    qsizetype from = 0;
    qsizetype to = name.size();
    // A name of blanks only moves `from` up to `to`, so the second loop does not run and the
    // result is empty. For " ann\n " the trailing space goes, then the line break stops the loop
    // and "ann\n" is left.
    while (from < to && isBlank(name.at(from)))
        ++from;
    while (to > from && isBlank(name.at(to - 1)))
        --to;
    return name.mid(from, to - from);
}

} // namespace vq
