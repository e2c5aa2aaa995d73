/*
 * Sorts the report's words into those already said and those still to come, and works out the
 * figures above them. show() does this in one pass over a new report: split by hit count, order
 * the said words, build both row lists, then set the models and send changed(). Days stay in the
 * service's text while they are compared and are shortened only for display.
 */
#include "coach/pages/CoachWords.h"

#include "core/Localized.h"
#include "kit/FrameTokens.h"

#include <algorithm>

namespace vq {

namespace {

QString targetOf(const SkillSummary& word) { return word.targetForm.value_or(word.key); }

} // namespace

CoachWords::CoachWords(QObject* parent) : QObject(parent) { }

// Walks the points from the back and stops at the first with a hit: for hits of 2, 0, 1, 0 it
// gives the third point's day. This is the latest day as long as the points run from old to new.
std::optional<QString> CoachWords::lastHitDay(const SkillSummary& word)
{
    for (auto it = word.points.crbegin(); it != word.points.crend(); ++it) {
        if (it->hits > 0)
            return it->day;
    }
    return std::nullopt;
}

// Both texts are escaped because the result is read as markup, where a "<" or "&" in a translation
// would otherwise be taken as part of it.
QString CoachWords::titleMarkup(const QColor& accent)
{
    return localized("coach.words.title.before").toHtmlEscaped() +
        QStringLiteral("<i><font color=\"%1\">%2</font></i>.")
            .arg(accent.name(), localized("coach.words.title.now").toHtmlEscaped());
}

QString CoachWords::title() const { return titleMarkup(FrameTokens::accent()); }

void CoachWords::show(const std::optional<SkillsList>& skills, const ShortDay& shortDay)
{
    m_loaded = skills.has_value();
    // Falls back to the text as it came when no formatter is set or it cannot make sense of the
    // day.
    const auto day = [&shortDay](const QString& text) { return shortDay ? shortDay(text).value_or(text) : text; };
    QList<SkillSummary> said;
    QList<SkillSummary> notYet;
    qint64 fixed = 0;
    if (skills) {
        // A word said is in the first list, one never said in the second; a negative count is
        // no count at all, and the word is in neither.
        for (const SkillSummary& word : skills->words()) {
            if (word.hitCount > 0)
                said.append(word);
            else if (word.hitCount == 0)
                notYet.append(word);
        }
        for (const SkillCategory& habit : skills->habits())
            fixed += habit.skill.state == QStringLiteral("fixed");
    }
    // The most recently met word comes first; the sort is stable, so words with equal times keep
    // the report's order.
    std::stable_sort(said.begin(), said.end(), [](const SkillSummary& a, const SkillSummary& b) {
        return a.lastEncounterAt > b.lastEncounterAt;
    });
    std::optional<QString> latest;
    QList<QVariantMap> saidRows;
    for (const SkillSummary& word : said) {
        const std::optional<QString> last = lastHitDay(word);
        // Compared before shortening, since short forms sort by letter: "Mar 10" would come after
        // "Apr 2".
        if (last && (!latest || *last > *latest))
            latest = last;
        // The "caught" caption needs a first point for its day and is kept for words with a before
        // form; the rest show just their count.
        const QString caption = word.beforeForm && !word.points.isEmpty()
            ? localized(QStringLiteral("coach.words.caught %@ %lld"), {day(word.points.first().day), word.hitCount})
            : localized("coach.words.suggested %lld", word.hitCount);
        saidRows.append({{QStringLiteral("before"), word.beforeForm.value_or(QString())},
                         {QStringLiteral("target"), targetOf(word)},
                         {QStringLiteral("lastDay"), last ? day(*last) : QString()},
                         {QStringLiteral("caption"), caption}});
    }
    QList<QVariantMap> notYetRows;
    for (const SkillSummary& word : notYet)
        notYetRows.append({{QStringLiteral("target"), targetOf(word)},
                           {QStringLiteral("insteadOf"),
                            word.beforeForm ? localized("coach.words.insteadOf %@", *word.beforeForm) : QString()}});
    m_fixedCount = QString::number(fixed);
    // Counts words and not hits: three words said five times each give 3.
    m_usedCount = QString::number(said.size());
    m_latest = latest ? day(*latest) : QStringLiteral("\u2014");
    m_said.setRows(saidRows);
    m_notYet.setRows(notYetRows);
    Q_EMIT changed();
}

} // namespace vq
