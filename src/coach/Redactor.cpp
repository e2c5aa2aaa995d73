/*
 * Replaces personal details in a text with placeholders. Detector finds and pattern matches are
 * gathered as spans over the original text, sorted, merged where they overlap, and replaced from
 * the end backwards. If either detector gives no answer, there is no result at all.
 */
#include "coach/Redactor.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>

namespace vq::Redactor {

namespace {

// Half open: `end` is the first position after the detail, counted in the original text.
struct Span {
    qsizetype start = 0;
    qsizetype end = 0;
    QString placeholder;
};

QString placeholderOf(TextDetectors::Kind kind)
{
    switch (kind) {
    case TextDetectors::Kind::name: return QStringLiteral("[name]");
    case TextDetectors::Kind::address: return QStringLiteral("[address]");
    case TextDetectors::Kind::mailLink: return QStringLiteral("[email]");
    case TextDetectors::Kind::link: return QStringLiteral("[link]");
    case TextDetectors::Kind::phone: return QStringLiteral("[number]");
    }
    // Reached only by a value outside the enumeration, which is still hidden, as a name.
    return QStringLiteral("[name]");
}

void appendFound(const QList<TextDetectors::Found>& found, qsizetype size, QList<Span>& spans)
{
    for (const TextDetectors::Found& f : found) {
        // A find outside the text is ignored.
        if (f.start >= 0 && f.length > 0 && f.start + f.length <= size)
            spans.append({f.start, f.start + f.length, placeholderOf(f.kind)});
    }
}

void appendMatches(const QRegularExpression& expression, const QString& text, const QString& placeholder,
                   QList<Span>& spans)
{
    for (auto it = expression.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        spans.append({m.capturedStart(), m.capturedEnd(), placeholder});
    }
}

} // namespace

std::optional<QString> redact(const QString& text, const TextDetectors& detectors)
{
    if (text.isEmpty())
        return text;
    QList<Span> spans;
    // Both detectors are asked before either answer is tested. None means the detector could not
    // run, which differs from an empty list, where it ran and found nothing.
    const auto names = detectors.names(text);
    const auto data = detectors.data(text);
    if (!names || !data)
        return std::nullopt;
    appendFound(*names, text.size(), spans);
    appendFound(*data, text.size(), spans);
    static const QRegularExpression email(QStringLiteral("[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    appendMatches(email, text, QStringLiteral("[email]"), spans);
    // Whole runs of digits only: "Code 12345" becomes "Code [number]", while "123" and the digits
    // in "A1234" stay.
    static const QRegularExpression longNumber(QStringLiteral("\\b\\d{4,}\\b"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    appendMatches(longNumber, text, QStringLiteral("[number]"), spans);
    if (spans.isEmpty())
        return text;

    // Of overlapping spans the one that starts first wins (at equal starts, the one found first)
    // and grows to cover the others; spans that only touch stay apart.
    std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    QList<Span> kept;
    for (const Span& span : spans) {
        // Spans 0 to 10 and 5 to 15 become one from 0 to 15 with the first one's placeholder, so
        // no tail of the second is left readable.
        if (!kept.isEmpty() && span.start < kept.last().end) {
            kept.last().end = std::max(kept.last().end, span.end);
            continue;
        }
        kept.append(span);
    }
    QString out = text;
    // Working from the end keeps the earlier positions valid. In "1234 and 5678", replacing the
    // first number first would move the second from 9 to 13.
    for (auto it = kept.crbegin(); it != kept.crend(); ++it)
        out.replace(it->start, it->end - it->start, it->placeholder);
    return out;
}

} // namespace vq::Redactor
