/*
 * Turns a take's findings into rows for a Qt view. The setters store input and signal what
 * changed, and data() works out each role on request from the stored finding, the utterance and
 * the opened row. The raw opened index is stored as given and limited to the list on reading, so
 * replacing the findings can move the opened row without a call to setOpenedIndex(). The rules for
 * opening and underlining come from FindingsStack.
 */
#include "coach/cards/FindingsModel.h"

#include "coach/AlsoNatural.h"
#include "coach/cards/CoachProse.h"
#include "coach/cards/Excerpt.h"
#include "coach/cards/FindingsStack.h"
#include "coach/cards/ProgressLine.h"
#include "coach/findings/BriefText.h"

namespace vq {

FindingsModel::FindingsModel(QObject* parent) : QAbstractListModel(parent) { }

void FindingsModel::setFindings(const QList<Finding>& findings, const QString& utterance)
{
    // Both old values are taken before the list is replaced, since opened() depends on its size.
    // With stored index 2, going from three findings to one moves opened() from 2 to 0, and
    // openedChanged follows although m_openedIndex stays 2.
    const bool counted = findings.size() != m_findings.size();
    const int before = opened();
    beginResetModel();
    m_findings = findings;
    m_utterance = utterance;
    endResetModel();
    if (counted)
        Q_EMIT countChanged();
    if (opened() != before)
        Q_EMIT openedChanged();
}

void FindingsModel::setOpenedIndex(int index)
{
    const int before = opened();
    // Stored without limits: with three findings, moving from 2 to 7 leaves opened() at 2 and
    // signals nothing, but a later list of ten would open row 7.
    m_openedIndex = index;
    // An empty list gives -1 both times, so it returns here and the range below has at least one
    // row.
    if (opened() == before)
        return;
    // The parameter hides QAbstractItemModel's index(), hence this->.
    Q_EMIT dataChanged(this->index(0), this->index(int(m_findings.size()) - 1), {isOpenedRole});
    Q_EMIT openedChanged();
}

void FindingsModel::setProgress(const QStringList& words)
{
    // Comparing finished sentences means that a change beyond the third word, which the sentence
    // leaves out, signals nothing.
    const QString sentence = words.isEmpty() ? QString() : ProgressLine::sentence(words);
    if (sentence == m_progress)
        return;
    m_progress = sentence;
    Q_EMIT progressChanged();
}

int FindingsModel::opened() const { return FindingsStack::opened(m_openedIndex, m_findings.size()); }

void FindingsModel::setStrongInk(const QColor& ink)
{
    if (ink == m_strongInk)
        return;
    m_strongInk = ink;
    // Without rows the last index would be index(-1), which is no valid range end. Of the roles,
    // just the explanation markup uses this colour.
    if (!m_findings.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_findings.size()) - 1), {explanationMarkupRole});
    Q_EMIT strongInkChanged();
}

// A flat list has no children, so a valid parent gets 0.
int FindingsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_findings.size()); }

QString FindingsModel::symbolOf(CoachTipKind kind)
{
    switch (kind) {
    case CoachTipKind::vocabulary: return QStringLiteral("sparkles");
    case CoachTipKind::phrasing: return QStringLiteral("quote.bubble");
    case CoachTipKind::meaning: return QStringLiteral("arrow.triangle.branch");
    case CoachTipKind::grammar: return QStringLiteral("text.badge.checkmark");
    case CoachTipKind::gap: return QStringLiteral("character.bubble");
    }
    // Reached for a value outside the cases above; gives an empty string.
    return {};
}

QVariant FindingsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_findings.size())
        return {};
    const Finding& f = m_findings.at(index.row());
    // The opened row shows its change in place when inPlace() allows it; otherwise the compact
    // form is used. The brief and the fallback headline share this, so both depend on which row is
    // open.
    const auto line = [&] {
        if (const auto brief = FindingsStack::inPlace(f); brief && index.row() == opened())
            return BriefText::of(*brief);
        return BriefText::compact(f.kind, f.before, f.after, f.form, m_utterance);
    };
    // When no excerpt is found, the three excerpt roles read from a default Excerpt.
    const auto excerpt = [&] { return Excerpt::of(f.before, m_utterance).value_or(Excerpt{}); };
    switch (Role(role)) {
    case kindRole: return toWire(f.kind);
    case kindLabelRole: return kindLabel(f.kind);
    case symbolRole: return symbolOf(f.kind);
    case headlineRole: {
        // A headline of blanks alone counts as missing, but a usable one is returned untrimmed.
        if (f.headline && !f.headline->trimmed().isEmpty())
            return *f.headline;
        return line().plain();
    }
    case isOpenedRole: return index.row() == opened();
    case briefRole: return line().toVariant();
    case inPlaceRole: return FindingsStack::inPlace(f).has_value();
    case beforeRole: return f.before;
    case afterRole: return f.after;
    case afterWordsRole:
        return StyledRuns::words(f.kind == CoachTipKind::gap ? FindingsStack::stressingTarget(f.after, f.target)
                                                             : FindingsStack::underliningKeywords(f.after, f.before));
    case excerptLeadRole: return excerpt().lead;
    case excerptPhraseRole: return excerpt().phrase;
    case excerptTailRole: return excerpt().tail;
    case explanationRole: return StyledRuns::plain(CoachProse::text(f.explanation.value_or(QString())));
    case explanationMarkupRole:
        return StyledRuns::markup(CoachProse::text(f.explanation.value_or(QString())), m_strongInk);
    case alsoHeadRole: {
        const auto distilled = AlsoNatural::distil(f.after, f.alternatives);
        return distilled && !distilled->shared.isEmpty() ? distilled->shared + QStringLiteral(" \u2026") : QString();
    }
    case alsoPillsRole: {
        const auto distilled = AlsoNatural::distil(f.after, f.alternatives);
        QStringList pills;
        for (qsizetype i = 0; i < f.alternatives.size(); ++i) {
            // The rests are matched to the alternatives by position; an alternative without a rest
            // is shown whole.
            const QString cut = distilled && i < distilled->rests.size() ? distilled->rests.at(i)
                                                                         : f.alternatives.at(i);
            // The full alternative goes along so that new words are found in the context of the
            // whole wording, though the pill shows just its end.
            pills.append(StyledRuns::markup(FindingsStack::underliningKeywords(cut, f.before, f.alternatives.at(i))));
        }
        return pills;
    }
    }
    return {};
}

QHash<int, QByteArray> FindingsModel::roleNames() const
{
    // QML delegates bind to these names, so a renamed entry breaks them. The map replaces Qt's
    // default role names instead of adding to them.
    return {{kindRole, "kind"},
            {kindLabelRole, "kindLabel"},
            {symbolRole, "symbol"},
            {headlineRole, "headline"},
            {isOpenedRole, "isOpened"},
            {briefRole, "brief"},
            {inPlaceRole, "inPlace"},
            {beforeRole, "before"},
            {afterRole, "after"},
            {afterWordsRole, "afterWords"},
            {excerptLeadRole, "excerptLead"},
            {excerptPhraseRole, "excerptPhrase"},
            {excerptTailRole, "excerptTail"},
            {explanationRole, "explanation"},
            {explanationMarkupRole, "explanationMarkup"},
            {alsoHeadRole, "alsoHead"},
            {alsoPillsRole, "alsoPills"}};
}

} // namespace vq
