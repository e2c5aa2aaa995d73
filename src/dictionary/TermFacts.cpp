/*
 * Turns a dictionary entry, its judgement or a declined form into the text and numbers the
 * interface shows. The functions hold no state: the caller passes now, so rows built with the same
 * moment agree. Service timestamps go through instant(), and each caller chooses its own fallback
 * when that yields nothing. Row and toast wording is looked up by key through localized(), while
 * the judgement panel's words are fixed English.
 */
#include "dictionary/TermFacts.h"

#include "core/LocaleText.h"
#include "core/Localized.h"

#include <algorithm>
#include <cmath>

namespace vq::TermFacts {

namespace {

// In seconds, to match secsTo(): a day here is 24 elapsed hours, not a change of calendar date.
constexpr qint64 kDay = 86400;
constexpr double kLifeWidth = 46;
constexpr double kLifeSliver = 3;
const QString kDot = QStringLiteral(" \u00B7 ");

QString none(const std::optional<QString>& value) { return value.value_or(QStringLiteral("none")); }

QString dayAndMonth(const QDateTime& moment)
{
    // Converted to local time first, so the day shown can differ from the UTC one near midnight.
    return LocaleText::formattedDate(moment.toLocalTime().date(), QStringLiteral("MMMd"));
}

} // namespace

std::optional<QDateTime> instant(const std::optional<QString>& text)
{
    // The shortest accepted form, 2025-01-02T03:04:05Z, has exactly 20 characters. The length test
    // also keeps at(10) within the string.
    if (!text || text->size() < 20 || text->at(10) != QLatin1Char('T'))
        return std::nullopt;
    // Qt reads the fractions when they are there and the plain form when they are not.
    const QDateTime moment = QDateTime::fromString(*text, Qt::ISODateWithMs);
    // Qt marks text without a zone as local time, so 2025-01-02T03:04:05.678 is long enough but is
    // turned away here.
    if (!moment.isValid() || moment.timeSpec() == Qt::LocalTime)
        return std::nullopt;
    return moment.toUTC();
}

QString provenance(const DictionaryEntry& entry)
{
    // The order of these tests sets the precedence: a family size wins even over a term that was
    // not learned, and a fix count wins over the source.
    if (entry.familySize)
        return localized("dictionary.row.family %lld", *entry.familySize);
    if (!entry.isLearned())
        return localized("dictionary.row.added");
    if (entry.fixCount > 0)
        return localized("dictionary.row.fromFixes %lld", entry.fixCount);
    if (entry.source == QLatin1String("context"))
        return localized("dictionary.row.fromContext");
    return localized("dictionary.row.learned");
}

QStringList facts(const DictionaryEntry& entry)
{
    QStringList out{provenance(entry)};
    if (!entry.heardAs.isEmpty()) {
        QStringList quoted;
        for (const QString& form : entry.heardAs)
            quoted << QStringLiteral("\u201C") + form + QStringLiteral("\u201D");
        out << localized("dictionary.row.heardAs %@", quoted.join(QStringLiteral(", ")));
    }
    if (entry.useCount > 0)
        out << localized("dictionary.row.used %lld", entry.useCount);
    return out;
}

QString restingLine(const DictionaryEntry& entry, const QDateTime& now)
{
    qint64 days = 0;
    // Clamped at 0 for a clock that runs behind the service; 47 hours count as 1 day.
    if (const auto used = instant(entry.lastUsedAt))
        days = std::max<qint64>(0, used->secsTo(now) / kDay);
    QString line = localized("dictionary.row.restingFor %lld", days);
    if (const auto purges = instant(entry.purgesAt)) {
        // Rounded up in floating point, since integer division would drop the part day: 30 hours
        // left is 1.25 days and reads as 2. A purge that is due or overdue still reads as 1.
        const qint64 left = std::max<qint64>(1, qint64(std::ceil(double(now.secsTo(*purges)) / kDay)));
        return line + QLatin1Char(' ') + localized("dictionary.row.removedIn %lld", left);
    }
    return line + QLatin1Char(' ') + localized("dictionary.row.restingManual");
}

double lifeFraction(const DictionaryEntry& entry, const QDateTime& now)
{
    const auto rests = instant(entry.restsAt);
    const auto used = instant(entry.lastUsedAt);
    // Without both ends there is no span to measure, so the bar stays full.
    if (!rests || !used)
        return 1;
    const qint64 span = used->secsTo(*rests);
    // Guards the division below against a zero or negative span.
    if (span <= 0)
        return 0;
    // Last used 10 days ago and resting in 30 gives 30 / 40 = 0.75. The clamp gives 0 once the
    // rest date has passed and 1 if now falls before the last use.
    return std::clamp(double(now.secsTo(*rests)) / double(span), 0.0, 1.0);
}

// Half the life gives 23 points; a fraction of 0.02 would give 0.92 and is raised to 3.
double lifeFillWidth(double fraction) { return std::max(kLifeSliver, fraction * kLifeWidth); }

QString lifeLabel(const DictionaryEntry& entry, const QDateTime& now)
{
    const auto used = instant(entry.lastUsedAt);
    const qint64 days = used ? used->secsTo(now) / kDay : 0;
    // Also taken when the last use is unknown or lies in the future.
    if (days < 1)
        return localized("dictionary.life.today");
    return localized("dictionary.life.daysAgo %lld", days);
}

QList<WhyLine> whyLines(const DictionaryEntry& entry, const TermWhy& why)
{
    QList<WhyLine> lines;
    const auto add = [&](const char* label, QString value) {
        // The final true cuts a label longer than the column, so the values stay aligned.
        lines.append({QString::fromLatin1(label).leftJustified(kWhyLabelWidth, QLatin1Char(' '), true), value});
    };
    QString verdict = why.decision;
    // QString::number ignores the locale, so 0.873 reads 0.87 everywhere.
    if (why.confidence)
        verdict += QStringLiteral(" (confidence ") + QString::number(*why.confidence, 'f', 2) + QLatin1Char(')');
    add("verdict", verdict + QStringLiteral(", gate v") + QString::number(why.gateVersion));
    add("reason", why.reason);
    const TermWhy::Evidence& e = why.evidence;
    add("evidence",
        QString::number(e.fixes) + QStringLiteral(" fixes") + kDot + QString::number(e.days) + QStringLiteral(" days") +
            kDot + QStringLiteral("apps: ") +
            (e.apps.isEmpty() ? QStringLiteral("none") : e.apps.join(QStringLiteral(", "))) + kDot +
            QString::number(e.removals) + QStringLiteral(" removals"));
    // Earlier steps keep the order of the history and are joined by arrows, with the plural s
    // dropped for exactly one sighting.
    if (!why.history.isEmpty()) {
        QStringList steps;
        for (const TermWhy::Step& s : why.history)
            steps << s.decision + QStringLiteral(" (") + QString::number(s.sightings) + QStringLiteral(" sighting") +
                    (s.sightings == 1 ? QString() : QStringLiteral("s")) + QLatin1Char(')');
        add("earlier", steps.join(QStringLiteral(" \u2192 ")));
    }
    QString model = none(why.model);
    if (why.latencyMs)
        model += kDot + QString::number(*why.latencyMs) + QStringLiteral(" ms");
    add("model", model);
    add("bounded",
        (why.bounded ? QStringLiteral("yes") : QStringLiteral("no")) + kDot + QStringLiteral("family ") +
            none(why.family));
    if (why.sensitive)
        add("sensitive", *why.sensitive);
    QString life = entry.isResting() ? QStringLiteral("resting") : QStringLiteral("active");
    if (const auto rests = instant(entry.restsAt))
        life += kDot + QStringLiteral("rests ") + dayAndMonth(*rests);
    if (const auto purges = instant(entry.purgesAt))
        life += kDot + QStringLiteral("purges ") + dayAndMonth(*purges);
    else
        life += kDot + QStringLiteral("never purged");
    add("life", life);
    if (const auto judged = instant(why.judgedAt))
        add("judged", LocaleText::abbreviatedDateTime(*judged));
    return lines;
}

ToastSentence toastSentence(const DictionaryEntry& entry)
{
    // The dot brings its own spaces and the lead ends in one, so the three runs can be drawn end
    // to end.
    QString tail = kDot + TermCategories::title(entry.category);
    if (entry.fixCount > 0)
        tail += QStringLiteral(", ") + localized("dictionary.toast.fromFixes %lld", entry.fixCount);
    return {QStringLiteral("\u2726 ") + localized("dictionary.toast.learned") + QLatin1Char(' '), entry.term, tail};
}

// An exact match on the service's status; any other value is worded as waiting.
bool isRefused(const NotKeptForm& form) { return form.status == QLatin1String("refused"); }

QString notKeptMeta(const NotKeptForm& form)
{
    return localized(isRefused(form) ? "dictionary.notKept.refused" : "dictionary.notKept.waiting") + kDot +
        form.reason;
}

} // namespace vq::TermFacts
