#include "update/VersionComparator.h"

#include <QList>

namespace vq {

namespace {

// Ranked so that, between runs of different kinds, the higher kind is the newer version.
enum class Kind {
    text,
    separator,
    number
};

struct Run {
    Kind kind;
    QString text;
};

Kind kindOf(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return Kind::number;
    if (c == u'.' || c.isSpace())
        return Kind::separator;
    return Kind::text;
}

QList<Run> runsOf(const QString& version)
{
    QList<Run> runs;
    for (const QChar c : version) {
        const Kind kind = kindOf(c);
        // Every separator is a run of its own, so "1..2" differs from "1.2".
        if (!runs.isEmpty() && runs.last().kind == kind && kind != Kind::separator)
            runs.last().text.append(c);
        else
            runs.append(Run{kind, QString(c)});
    }
    return runs;
}

// Numbers of any length, by value: leading zeros dropped, then the longer is larger.
std::strong_ordering compareNumbers(const QString& a, const QString& b)
{
    auto stripped = [](const QString& s) {
        qsizetype i = 0;
        while (i < s.size() - 1 && s[i] == u'0')
            ++i;
        return s.mid(i);
    };
    const QString x = stripped(a), y = stripped(b);
    if (x.size() != y.size())
        return x.size() <=> y.size();
    return QString::compare(x, y) <=> 0;
}

std::strong_ordering compareRuns(const Run& a, const Run& b)
{
    if (a.kind != b.kind)
        return int(a.kind) <=> int(b.kind);
    switch (a.kind) {
    case Kind::number: return compareNumbers(a.text, b.text);
    case Kind::text: return QString::compare(a.text, b.text) <=> 0;
    case Kind::separator: return std::strong_ordering::equal;
    }
    return std::strong_ordering::equal;
}

// How the runs a longer version has beyond a shorter one's end rank it: a text run first makes
// it a pre-release (older), a non-zero number makes it newer, separators and zeros alone change
// nothing.
std::strong_ordering rankTail(const QList<Run>& runs, qsizetype from)
{
    for (qsizetype i = from; i < runs.size(); ++i) {
        const Run& r = runs[i];
        if (r.kind == Kind::text)
            return std::strong_ordering::less;
        if (r.kind == Kind::number && compareNumbers(r.text, QStringLiteral("0")) != 0)
            return std::strong_ordering::greater;
    }
    return std::strong_ordering::equal;
}

} // namespace

std::strong_ordering VersionComparator::compare(const QString& a, const QString& b)
{
    const QList<Run> x = runsOf(a), y = runsOf(b);
    const qsizetype common = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < common; ++i) {
        const std::strong_ordering o = compareRuns(x[i], y[i]);
        if (o != 0)
            return o;
    }
    if (x.size() > common)
        return rankTail(x, common);
    if (y.size() > common)
        return 0 <=> rankTail(y, common);
    return std::strong_ordering::equal;
}

} // namespace vq
