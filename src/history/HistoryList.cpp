/*
 * Presents the history store as rows grouped by day and carries out the actions on each row. A
 * change of entries, account or search runs rebuild(), which filters and groups everything again;
 * a change of one entry's view state, retry or playback only runs refreshRow(). Expansion and copy
 * marks are kept in m_state by entry id, not row number, so they stay with their entry when rows
 * move. Playing, retrying and removing are handed to the preview, the retry and the store, whose
 * signals bring the outcome back here.
 */
#include "history/HistoryList.h"

#include "coach/findings/CoachTip.h"
#include "core/Clock.h"
#include "core/DayGroup.h"
#include "core/LocaleText.h"
#include "core/Localized.h"
#include "history/AudioPreview.h"
#include "history/HistoryRetry.h"
#include "history/HistoryStore.h"

namespace vq {

namespace {

// Covers tabs and Unicode space separators such as the no-break space; line breaks do not count.
bool isHorizontalSpace(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

const char* bodyName(HistoryRow::Body body)
{
    switch (body) {
    case HistoryRow::Body::failed: return "failed";
    case HistoryRow::Body::noSpeech: return "noSpeech";
    case HistoryRow::Body::transcript: break;
    }
    return "transcript";
}

} // namespace

HistoryList::HistoryList(HistoryStore& store, HistoryRetry& retry, AudioPreview& preview, Links links, Clock& clock,
                         QObject* parent)
    : RowListModel(parent)
    , m_store(store)
    , m_retry(retry)
    , m_preview(preview)
    , m_links(std::move(links))
    , m_clock(clock)
{
    connect(&m_store, &HistoryStore::entriesChanged, this, &HistoryList::rebuild);
    connect(&m_store, &HistoryStore::accountIdChanged, this, &HistoryList::rebuild);
    connect(&m_retry, &HistoryRetry::stateChanged, this, &HistoryList::refreshRow);
    connect(&m_preview, &AudioPreview::playingChanged, this, [this] {
        // The preview has already moved on when it signals, so the model's own copy is what still
        // names the previous entry. Both rows need repainting: the one that stopped and the one
        // that started.
        const std::optional<QUuid> before = m_playing;
        m_playing = m_preview.playing();
        if (before)
            refreshRow(*before);
        if (m_playing)
            refreshRow(*m_playing);
    });
    // A recording may already be playing when the list is made, and no signal would report it.
    m_playing = m_preview.playing();
    rebuild();
}

// Pending checkmark tasks test this token after their sleep and return before touching the model's
// members.
HistoryList::~HistoryList() { m_life.cancel(); }

// ---- Filtering and grouping

QString HistoryList::trimmedQuery(const QString& query)
{
    // For "  ab " the bounds move to 2 and 4, giving "ab". In a blank query the first loop runs to
    // the end, and the result is empty.
    qsizetype from = 0;
    qsizetype to = query.size();
    while (from < to && isHorizontalSpace(query.at(from)))
        ++from;
    while (to > from && isHorizontalSpace(query.at(to - 1)))
        --to;
    return query.mid(from, to - from);
}

QList<HistoryEntry> HistoryList::filtered(const QList<HistoryEntry>& entries, bool searching, const QString& query)
{
    const QString needle = trimmedQuery(query);
    // An open search with a blank query shows the whole list rather than no matches.
    if (!searching || needle.isEmpty())
        return entries;
    QList<HistoryEntry> found;
    for (const HistoryEntry& entry : entries)
        if (entry.text.contains(needle, Qt::CaseInsensitive) ||
            (entry.rawText && entry.rawText->contains(needle, Qt::CaseInsensitive)))
            found.append(entry);
    return found;
}

void HistoryList::rebuild()
{
    // Read afresh on each rebuild; after midnight the grouping keeps the previous date until
    // something triggers the next one.
    const QDate today = m_clock.now().toLocalTime().date();
    const auto groups = DayGroup<HistoryEntry>::group(
        filtered(m_store.entries(), m_searching, m_query), [](const HistoryEntry& e) { return e.createdAt; }, today);
    QList<DayRow<HistoryEntry>> rows = DayRow<HistoryEntry>::flatten(groups);
    // The view state of entries no longer in the store goes with them.
    QSet<QUuid> present;
    // Collected from the whole store, not the filtered rows, so an entry hidden by a search keeps
    // its expansion for when it returns.
    for (const HistoryEntry& entry : m_store.entries())
        present.insert(entry.id);
    // erase() already answers the following position, so the iterator advances exactly once on
    // either branch.
    for (auto it = m_state.begin(); it != m_state.end();)
        it = present.contains(it.key()) ? std::next(it) : m_state.erase(it);

    const int before = count();
    // Rows are matched by entry id alone, so an entry whose text changed still counts as the same
    // row.
    replaceRows(std::move(rows), [](const auto& a, const auto& b) { return a.item.id == b.item.id; });
    if (before != count())
        Q_EMIT countChanged();
    // Announced only on a real switch: going from three entries to two stays "list" and emits
    // nothing.
    if (state() != m_lastState) {
        m_lastState = state();
        Q_EMIT stateChanged();
    }
}

// Naming no roles tells views that all of the row's data may have changed. An entry hidden by the
// search has no row, so nothing is emitted for it.
void HistoryList::refreshRow(const QUuid& id)
{
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).item.id == id)
            Q_EMIT dataChanged(index(int(i)), index(int(i)));
}

// ---- The model

QHash<int, QByteArray> HistoryList::roleNames() const
{
    return {
        {IdRole, "entryId"},
        {TimeRole, "time"},
        {TextRole, "text"},
        {BodyRole, "body"},
        {FailedMessageRole, "failedMessage"},
        {OffersRetryRole, "offersRetry"},
        {RetryingRole, "retrying"},
        {SpokenRole, "spoken"},
        {IsLongRole, "isLong"},
        {ShowsFullRole, "showsFull"},
        {ExpandedRole, "expanded"},
        {SpokenOpenRole, "spokenOpen"},
        {OffersSpokenRole, "offersSpoken"},
        {OffersCopyRole, "offersCopy"},
        {CopiedRole, "copied"},
        {CanPlayRole, "canPlay"},
        {PlayingRole, "playing"},
        {TranslatedRole, "translated"},
        {HasChipRole, "hasChip"},
        {ChipKindRole, "chipKind"},
        {ChipBeforeRole, "chipBefore"},
        {ChipAfterRole, "chipAfter"},
        {ChipTintedRole, "chipTinted"},
        {ChipExtraRole, "chipExtra"},
        {DayLabelRole, "dayLabel"},
        {FirstOfDayRole, "firstOfDay"},
        {LastOfDayRole, "lastOfDay"},
        {FirstDayRole, "firstDay"},
        {ChipLabelRole, "chipLabel"},
        {ChipFormRole, "chipForm"},
        {ChipContextRole, "chipContext"},
    };
}

QVariant HistoryList::data(const QModelIndex& index, int role) const
{
    const auto* row = rowAt(index.row());
    if (!row || index.parent().isValid())
        return {};
    const HistoryEntry& entry = row->item;
    // value() answers a default state without inserting one, so merely showing a row adds nothing
    // to m_state.
    const RowState state = m_state.value(entry.id);
    HistoryRow::ViewState view;
    view.expanded = state.expanded;
    view.showSpoken = state.showSpoken;
    view.retrying = m_retry.isRetrying(entry.id);
    view.retryFailed = m_retry.hasFailed(entry.id);
    const HistoryRow shown = HistoryRow::of(entry, view);
    // An empty chip stands in when there is none, so the chip roles still answer; HasChipRole
    // tells the two cases apart.
    const HistoryRow::Chip chip = shown.chip.value_or(HistoryRow::Chip{});

    switch (role) {
    case IdRole: return entry.idString();
    case TimeRole: return LocaleText::formattedTime(entry.createdAt.toLocalTime().time());
    case TextRole: return entry.text;
    case BodyRole: return QString::fromLatin1(bodyName(shown.body));
    case FailedMessageRole: return shown.failedMessage ? localized(shown.failedMessage) : QString();
    case OffersRetryRole: return shown.offersRetry;
    case RetryingRole: return view.retrying;
    case SpokenRole: return shown.spoken.value_or(QString());
    case IsLongRole: return shown.isLong;
    case ShowsFullRole: return shown.showsFull;
    case ExpandedRole: return state.expanded;
    case SpokenOpenRole: return state.showSpoken;
    case OffersSpokenRole: return shown.offersSpoken;
    case OffersCopyRole: return shown.offersCopy;
    case CopiedRole: return state.copies > 0;
    // togglePlay() asks the store the same question, so the offer and the action agree.
    case CanPlayRole: return m_store.audioPath(entry).has_value();
    case PlayingRole: return m_playing == entry.id;
    case TranslatedRole: return shown.translated;
    case HasChipRole: return shown.chip.has_value();
    case ChipKindRole: return chip.kind;
    case ChipBeforeRole: return chip.before;
    case ChipAfterRole: return chip.after;
    case ChipTintedRole: return chip.tinted;
    case ChipExtraRole: return chip.extra;
    case ChipFormRole: return chip.form;
    case ChipContextRole: return chip.context;
    case DayLabelRole: return row->dayLabel;
    case FirstOfDayRole: return row->firstOfDay;
    case LastOfDayRole: return row->lastOfDay;
    case FirstDayRole: return row->firstDay;
    case ChipLabelRole:
        // A kind that fromWire does not know is labelled as a gap.
        return shown.chip ? kindLabel(fromWire<CoachTipKind>(chip.kind).value_or(CoachTipKind::gap)) : QString();
    default: return {};
    }
}

// ---- The list's state

QString HistoryList::state() const
{
    // Being signed out takes precedence over having no entries. Emptiness is judged on the store,
    // so a search without matches is still "list", with a count of zero.
    if (!m_store.accountId())
        return QStringLiteral("signedOut");
    if (m_store.entries().isEmpty())
        return QStringLiteral("empty");
    return QStringLiteral("list");
}

void HistoryList::setSearching(bool on)
{
    if (m_searching == on)
        return;
    m_searching = on;
    // Closing the search forgets the query: it opens on an empty field.
    if (!on)
        m_query.clear();
    Q_EMIT searchChanged();
    rebuild();
}

void HistoryList::setQuery(const QString& query)
{
    if (m_query == query)
        return;
    m_query = query;
    Q_EMIT searchChanged();
    rebuild();
}

void HistoryList::setConfirmingClear(bool on)
{
    if (m_confirmingClear == on)
        return;
    m_confirmingClear = on;
    Q_EMIT confirmingClearChanged();
}

void HistoryList::confirmClear()
{
    m_store.clear();
    setConfirmingClear(false);
}

// Without a link the setting reads as on.
bool HistoryList::keepAudio() const { return m_links.keepAudio ? m_links.keepAudio() : true; }

void HistoryList::setKeepAudio(bool on)
{
    if (m_links.setKeepAudio)
        m_links.setKeepAudio(on);
    // Emitted even without a link, so the view reads keepAudio() again and shows the value in
    // force.
    Q_EMIT settingsChanged();
}

QString HistoryList::dictationKeys() const { return m_links.dictationKeys ? m_links.dictationKeys() : QString(); }

QString HistoryList::translateBadge() const { return m_links.translateBadge ? m_links.translateBadge() : QString(); }

// ---- Row actions

void HistoryList::toggleExpanded(int row)
{
    if (const auto* r = rowAt(row)) {
        // The index operator creates a default state on the first toggle, so an untouched entry
        // opens.
        m_state[r->item.id].expanded = !m_state[r->item.id].expanded;
        refreshRow(r->item.id);
    }
}

void HistoryList::toggleSpoken(int row)
{
    if (const auto* r = rowAt(row)) {
        m_state[r->item.id].showSpoken = !m_state[r->item.id].showSpoken;
        refreshRow(r->item.id);
    }
}

void HistoryList::copy(int row)
{
    const auto* r = rowAt(row);
    // Checked again here because the row number comes from the caller, whatever the row offers.
    if (!r || !HistoryRow::of(r->item, {}).offersCopy)
        return;
    // The delivered text, never the words as spoken.
    if (m_links.copyText)
        m_links.copyText(r->item.text);
    const QUuid id = r->item.id;
    m_state[id].copies += 1;
    refreshRow(id);
    m_tasks.add(clearCheckmark(id, m_life));
}

QCoro::Task<void> HistoryList::clearCheckmark(QUuid id, CancelToken life)
{
    // The sleep also ends early on cancellation, hence the check before any member is used.
    co_await continuousSleepUnlessCancelled(kCopiedMs, life);
    if (life.isCancelled())
        co_return;
    // The first copy to finish clears the checkmark; later ones find it cleared.
    auto it = m_state.find(id);
    // The entry may have left the store during the sleep, and rebuild() then dropped its state;
    // that is why the lookup is by id and only now.
    if (it == m_state.end() || it->copies == 0)
        co_return;
    it->copies = 0;
    refreshRow(id);
}

void HistoryList::retry(int row)
{
    if (const auto* r = rowAt(row))
        m_retry.retry(r->item);
}

void HistoryList::remove(int row)
{
    if (const auto* r = rowAt(row)) {
        // Copied first, because a store change triggers rebuild(), which replaces the rows that r
        // points into.
        const HistoryEntry entry = r->item;
        m_store.remove(entry);
    }
}

void HistoryList::togglePlay(int row)
{
    const auto* r = rowAt(row);
    if (!r)
        return;
    // An entry without a recording on hand is ignored and leaves the current playback alone.
    if (const std::optional<QString> path = m_store.audioPath(r->item))
        m_preview.toggle(r->item.id, *path);
}

void HistoryList::openSuggestions(int row)
{
    if (const auto* r = rowAt(row); r && m_links.showSuggestionsCard)
        m_links.showSuggestionsCard(r->item.id);
}

void HistoryList::signIn()
{
    if (m_links.openAccountSettings)
        m_links.openAccountSettings();
}

} // namespace vq
