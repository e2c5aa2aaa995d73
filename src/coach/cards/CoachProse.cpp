/*
 * Turns prose with double asterisks into plain and strong runs by way of the md4c parser. Lines
 * that could open a block are escaped first; then the parser calls the functions here in document
 * order, handing each the same Collector, whose counters decide what becomes of the next piece of
 * text. Prose without the marks, or prose the parser fails on, comes back verbatim.
 */
#include "coach/cards/CoachProse.h"

#include <QRegularExpression>
#include <QStringList>

#include <md4c.h>

namespace vq::CoachProse {

namespace {

// The prose is read as inline text only: a line that would open a block (a heading, a quote, a
// list item, a fence, a rule) keeps its mark as a character.
QString blockMarksEscaped(const QString& prose)
{
    static const QRegularExpression opener(
        QStringLiteral(R"(^([ \t]*)([#>]|[-+*](?=[ \t]|$)|\d+(?=[.)]([ \t]|$))|```|~~~|=+[ \t]*$|-+[ \t]*$))"));
    QStringList lines = prose.split(u'\n');
    for (QString& line : lines) {
        const QRegularExpressionMatch m = opener.match(line);
        if (!m.hasMatch())
            continue;
        const qsizetype at = m.capturedStart(2);
        // For "1. Say" group 2 holds just "1", so the line becomes "1\. Say"; a backslash before
        // the digit would escape nothing and show up as text.
        if (line.at(at).isDigit()) {
            // "1." : the mark is the character after the number.
            line.insert(m.capturedEnd(2), u'\\');
        } else {
            line.insert(at, u'\\');
        }
    }
    return lines.join(u'\n');
}

struct Collector {
    StyledText runs;
    // Counters rather than flags, since spans can nest: text stays strong until the outermost
    // strong span closes.
    int strong = 0;
    int image = 0;
    int blocks = 0;

    void append(const QString& text)
    {
        if (text.isEmpty() || image > 0)
            return;
        const bool isStrong = strong > 0;
        if (!runs.isEmpty() && runs.last().strong == isStrong)
            runs.last().text += text;
        else
            runs.append(StyledRun{text, isStrong});
    }
};

int enterBlock(MD_BLOCKTYPE type, void*, void* data)
{
    auto* c = static_cast<Collector*>(data);
    // The document block is not counted, so the first real block gets no separator and each later
    // one starts after a blank line.
    if (type != MD_BLOCK_DOC && c->blocks++ > 0)
        c->append(QStringLiteral("\n\n"));
    // Any value but 0 from a callback would stop the parse.
    return 0;
}

int leaveBlock(MD_BLOCKTYPE, void*, void*) { return 0; }

int enterSpan(MD_SPANTYPE type, void*, void* data)
{
    auto* c = static_cast<Collector*>(data);
    if (type == MD_SPAN_STRONG)
        ++c->strong;
    else if (type == MD_SPAN_IMG)
        ++c->image;
    return 0;
}

int leaveSpan(MD_SPANTYPE type, void*, void* data)
{
    auto* c = static_cast<Collector*>(data);
    if (type == MD_SPAN_STRONG)
        --c->strong;
    else if (type == MD_SPAN_IMG)
        --c->image;
    return 0;
}

int text(MD_TEXTTYPE type, const MD_CHAR* chars, MD_SIZE size, void* data)
{
    auto* c = static_cast<Collector*>(data);
    switch (type) {
    case MD_TEXT_BR:
    case MD_TEXT_SOFTBR: c->append(QStringLiteral("\n")); break;
    case MD_TEXT_NULLCHAR: c->append(QString(QChar::ReplacementCharacter)); break;
    default: c->append(QString::fromUtf8(chars, qsizetype(size)));
    }
    return 0;
}

} // namespace

StyledText text(const QString& prose)
{
    if (!prose.contains(QLatin1String("**")))
        return StyledRuns::verbatim(prose);

    const QByteArray utf8 = blockMarksEscaped(prose).toUtf8();
    MD_PARSER parser{};
    parser.abi_version = 0;
    parser.flags = MD_FLAG_NOHTML | MD_FLAG_NOINDENTEDCODEBLOCKS;
    parser.enter_block = enterBlock;
    parser.leave_block = leaveBlock;
    parser.enter_span = enterSpan;
    parser.leave_span = leaveSpan;
    // The name also covers the public function; the type of the member picks the callback.
    parser.text = text;
    Collector collector;
    // The fallback takes the untouched prose, not the escaped copy, so no added backslash shows.
    if (md_parse(utf8.constData(), MD_SIZE(utf8.size()), &parser, &collector) != 0)
        return StyledRuns::verbatim(prose);
    return collector.runs;
}

} // namespace vq::CoachProse
