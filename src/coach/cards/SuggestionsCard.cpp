/*
 * Turns one history entry into either a list of findings or a translation card. setEntry() refills
 * both models' inputs and then emits changed() once, after which the getters derive the chip,
 * count and title from the first finding. The two contents exclude each other, because findings
 * need a tip and a translation needs its absence.
 */
#include "coach/cards/SuggestionsCard.h"

#include "core/LocaleText.h"
#include "core/Localized.h"

#include <algorithm>

namespace vq {

SuggestionsCard::SuggestionsCard(QObject* parent) : QObject(parent)
{
    m_translation.setMetrics(FindingsStackMetrics::modal());
}

QList<Finding> SuggestionsCard::findingsOf(const HistoryEntry& entry)
{
    if (!entry.tip)
        return {};
    QList<CoachAside> asides = entry.also;
    // Sorts a copy, as the entry is const. Scores 2, 5, 2 come out as 5 and then both 2s in their
    // stored order.
    std::stable_sort(asides.begin(), asides.end(),
                     [](const CoachAside& a, const CoachAside& b) { return a.score > b.score; });
    QList<Finding> list{Finding::of(*entry.tip)};
    for (const CoachAside& aside : asides)
        list.append(Finding::of(aside));
    return list;
}

std::optional<TranslationCard> SuggestionsCard::translationOf(const HistoryEntry& entry)
{
    if (!entry.translated.value_or(false) || entry.tip || !entry.rawText)
        return std::nullopt;
    return TranslationCard{*entry.rawText, entry.text, entry.tryNext, entry.saidInEnglish.value_or(QStringList()),
                           entry.id};
}

void SuggestionsCard::setEntry(const std::optional<HistoryEntry>& entry)
{
    const std::optional<TranslationCard> translation = entry ? translationOf(*entry) : std::nullopt;
    m_translated = translation.has_value();
    // Calling an empty std::function throws, so an unset m_spoken gives no language. It is asked
    // here, so a later language change shows at the next setEntry(). Without a translation the
    // former card stays in m_translation, and m_translated tells the view not to show it.
    if (translation)
        m_translation.setCard(*translation, m_spoken ? m_spoken() : std::nullopt);
    if (entry) {
        // Without the raw text, the final text serves as the utterance.
        m_findings.setFindings(findingsOf(*entry), entry->rawText.value_or(entry->text));
        m_findings.setProgress(entry->saidInEnglish.value_or(QStringList()));
        m_when = LocaleText::formattedDateTime(entry->createdAt, QStringLiteral("MMMdjm"));
    } else {
        m_findings.setFindings({}, {});
        m_findings.setProgress({});
        m_when.clear();
    }
    // A card opens on the take's lead finding.
    m_findings.setOpenedIndex(0);
    Q_EMIT changed();
}

QString SuggestionsCard::countText() const { return localized("suggestions.count %lld", m_findings.rowCount()); }

QString SuggestionsCard::kindName() const
{
    // constFirst() needs a non-empty list, hence the check here and in the getters below.
    return m_findings.rowCount() > 0 ? toWire(m_findings.findings().constFirst().kind) : QString();
}

QString SuggestionsCard::kindLabelText() const
{
    return m_findings.rowCount() > 0 ? kindLabel(m_findings.findings().constFirst().kind) : QString();
}

QString SuggestionsCard::kindSymbol() const
{
    return m_findings.rowCount() > 0 ? FindingsModel::symbolOf(m_findings.findings().constFirst().kind) : QString();
}

QString SuggestionsCard::title() const
{
    if (m_translated)
        return m_translation.title();
    return m_findings.rowCount() > 0 ? m_findings.findings().constFirst().headline.value_or(QString()) : QString();
}

} // namespace vq
