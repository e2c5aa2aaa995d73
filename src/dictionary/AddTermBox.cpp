/*
 * Holds the state of a box that adds a dictionary term: the draft, one save at a time, and the
 * outcome with its category chips. `commit` starts a coroutine that passes the draft to the store,
 * and `settle` takes the result back. Changes here and in the store's lists both arrive at
 * `changed`, which rebuilds the chips, so `pick` and `alwaysCapitals` only write to the store.
 */
#include "dictionary/AddTermBox.h"

#include "core/Localized.h"

#include <QPointer>

namespace vq {

AddTermBox::AddTermBox(TermStore& store, QObject* parent) : QObject(parent), m_store(store)
{
    connect(&store, &TermStore::listsChanged, this, &AddTermBox::changed);
    connect(this, &AddTermBox::changed, this, &AddTermBox::listCategories);
}

void AddTermBox::setDraft(const QString& draft)
{
    if (draft == m_draft)
        return;
    m_draft = draft;
    Q_EMIT changed();
}

bool AddTermBox::canSave() const
{
    if (m_saving)
        return false;
    // Spaces and tabs only: the store has the last word on what counts.
    for (const QChar c : m_draft)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return true;
    return false;
}

QString AddTermBox::outcomeKind() const
{
    if (!m_outcome)
        return QStringLiteral("none");
    if (!m_outcome->isAdded())
        return QStringLiteral("refused");
    return m_outcome->commonWord ? QStringLiteral("common") : QStringLiteral("added");
}

std::optional<DictionaryEntry> AddTermBox::liveEntry() const
{
    if (!m_outcome || !m_outcome->isAdded())
        return std::nullopt;
    // The store's entry is preferred because its category or listen-only flag may have changed
    // since the add; the outcome's copy serves when the term is no longer listed.
    for (const DictionaryEntry& e : m_store.entries())
        if (e.term == m_outcome->entry->term)
            return e;
    return m_outcome->entry;
}

QString AddTermBox::message() const
{
    if (!m_outcome)
        return {};
    if (!m_outcome->isAdded())
        return m_outcome->refusal;
    // Safe to dereference: `liveEntry` is empty only without an outcome or after a refusal, and
    // both returned above.
    const DictionaryEntry entry = *liveEntry();
    if (!m_outcome->commonWord)
        return localized("dictionary.add.added %@", entry.term);
    return entry.listenOnly ? localized("dictionary.add.common %@", entry.term)
                            : localized("dictionary.add.capitalsOn %@", entry.term);
}

bool AddTermBox::listenOnly() const
{
    const auto entry = liveEntry();
    return entry && entry->listenOnly;
}

void AddTermBox::listCategories()
{
    const auto entry = liveEntry();
    if (!entry) {
        m_picker.setChips({});
        return;
    }
    // The guess stays first after another pick, so the chips keep their order. Guessing the second
    // of three and picking the third gives second, first, third, with the third marked.
    const TermCategory shown = m_guess.value_or(entry->category);
    QList<TermCategory> order{shown};
    for (const TermCategory c : TermCategories::all())
        if (c != shown)
            order << c;
    QList<CategoryChips::Chip> chips;
    for (const TermCategory c : order)
        chips.append({c, c == entry->category});
    m_picker.setChips(std::move(chips));
}

void AddTermBox::open()
{
    m_adding = true;
    // The old guess can stay: without an outcome no chips are built, and the next added term
    // replaces it.
    m_outcome.reset();
    Q_EMIT changed();
}

void AddTermBox::cancel()
{
    m_adding = false;
    m_draft.clear();
    m_outcome.reset();
    Q_EMIT changed();
}

void AddTermBox::commit()
{
    if (m_saving)
        return;
    // Set before the coroutine starts, because an add that finishes without suspending runs
    // `settle` at once, which clears it.
    m_saving = true;
    Q_EMIT changed();
    run(this, &m_store, m_draft);
}

QCoro::Task<void> AddTermBox::run(QPointer<AddTermBox> box, TermStore* store, QString text)
{
    TermStore::AddOutcome outcome = co_await store->add(std::move(text));
    // The pointer is null if the box was destroyed during the add, and the outcome is then
    // dropped.
    if (box)
        box->settle(std::move(outcome));
}

void AddTermBox::settle(TermStore::AddOutcome outcome)
{
    m_saving = false;
    // A refused draft is kept, so it can be corrected.
    if (outcome.isAdded()) {
        m_guess = outcome.entry->category;
        m_draft.clear();
    }
    m_outcome = std::move(outcome);
    Q_EMIT changed();
}

void AddTermBox::pick(const QString& category)
{
    if (const auto entry = liveEntry())
        m_store.setCategory(entry->term, TermCategories::fromText(category));
}

void AddTermBox::alwaysCapitals()
{
    if (const auto entry = liveEntry())
        m_store.setListenOnly(entry->term, false);
}

} // namespace vq
