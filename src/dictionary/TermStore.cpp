/*
 * Keeps one account's dictionary terms in memory in step with the service, and builds from them
 * the normaliser that rewrites transcripts. Server operations go through `ensureAccount`, which
 * empties the lists as soon as the account differs from the one they were loaded for. `refresh`,
 * `add` and `patch` ask it again after their wait, before storing an answer. A change to
 * `m_entries` has to be followed by `listsChanged`, because that signal is what discards the
 * cached normaliser.
 */
#include "dictionary/TermStore.h"

#include "core/Characters.h"
#include "core/Defaults.h"
#include "core/Localized.h"
#include "core/Shared.h"
#include "dictionary/TermsApi.h"

#include <QRegularExpression>

namespace vq {

namespace {

// One change of a term, built outside the coroutines (g++ 12 cannot keep a literal's storage
// inside a co_await expression).
QJsonObject change(const char* key, const QJsonValue& value) { return {{QLatin1String(key), value}}; }

// Treats canonically equivalent spellings as equal: "é" typed as one code point matches "e"
// followed by U+0301. Letter case still counts, so "Anna" and "anna" are two terms.
bool sameText(const QString& a, const QString& b)
{
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

} // namespace

TermStore::TermStore() : TermStore(Links{}) { }

TermStore::TermStore(Links links) : m_links(std::move(links))
{
    // Connected in the constructor, so it runs ahead of slots connected later: a listener that
    // asks for `normalizer()` on this signal gets one built from the new lists. Only the store's
    // own reference is dropped; a caller still holding the old normaliser can finish with it.
    connect(this, &TermStore::listsChanged, this, [this] { m_normalizer.reset(); });
}

TermStore& TermStore::shared() { return Shared<TermStore>::get(); }

void TermStore::link(Links links) { m_links = std::move(links); }

void TermStore::dismissFreshlyLearned() { setFreshlyLearned(std::nullopt); }

void TermStore::setFreshlyLearned(std::optional<DictionaryEntry> entry)
{
    m_freshlyLearned = std::move(entry);
    Q_EMIT freshlyLearnedChanged();
}

QList<TermNormalizer::Entry> TermStore::normalizerEntries() const
{
    QList<TermNormalizer::Entry> out;
    out.reserve(m_entries.size());
    for (const DictionaryEntry& e : m_entries)
        out.append({e.term, e.heardAs, e.listenOnly, !e.isResting()});
    return out;
}

std::shared_ptr<const TermNormalizer> TermStore::normalizer() const
{
    // Built on first demand after a change, so several edits in a row cost one rebuild.
    if (!m_normalizer)
        m_normalizer = std::make_shared<const TermNormalizer>(normalizerEntries());
    return m_normalizer;
}

void TermStore::followAccount() { ensureAccount(); }

// True means that an account is signed in and `m_links.client` is set, which is what lets callers
// dereference the client straight away. The call can empty the lists, so make it before reading
// them.
bool TermStore::ensureAccount()
{
    const std::optional<QString> account = m_links.account ? m_links.account() : std::nullopt;
    if (account != m_account) {
        // Another person's names must never rewrite this person's takes.
        clear();
        m_account = account;
    }
    return account.has_value() && m_links.client;
}

void TermStore::clear()
{
    // Worked out before the lists are emptied, so that clearing an already empty store sends no
    // signal.
    const bool had = !m_entries.isEmpty() || !m_notKept.isEmpty() || m_insights;
    m_entries.clear();
    m_notKept.clear();
    m_insights = false;
    if (had)
        Q_EMIT listsChanged();
    if (m_freshlyLearned)
        setFreshlyLearned(std::nullopt);
}

QString TermStore::seenKey() const { return QStringLiteral("dictionary.seenLearned.") + m_account.value_or(QString()); }

QCoro::Task<void> TermStore::refresh(CancelToken token)
{
    if (!ensureAccount())
        co_return;
    // A copy to compare with after the wait, since `m_account` may move on meanwhile. The later
    // check calls `ensureAccount` first because that call brings `m_account` up to date.
    const std::optional<QString> account = m_account;
    ServerClient& client = *m_links.client;
    auto fetched = co_await TermsApi::fetchTerms(client, token);
    // Comes before the result is looked at, so a cancelled refresh neither logs an error nor
    // touches the lists.
    token.throwIfCancelled();
    if (!fetched) {
        m_log.error("Couldn't fetch terms: ", fetched.error().description());
        co_return;
    }
    // Signed out or switched while the answer was on its way: it is not this account's.
    if (!ensureAccount() || m_account != account)
        co_return;
    m_entries = std::move(fetched->terms);
    m_notKept = std::move(fetched->notKept);
    m_insights = fetched->insights;
    Q_EMIT listsChanged();
    announceLearned();
}

// Announces at most one new learned term per refresh, but records all the active ones as seen.
// With A seen and B and C newly learned, B is announced and C is stored without an announcement.
void TermStore::announceLearned()
{
    if (!m_links.defaults)
        return;
    Defaults& defaults = *m_links.defaults;
    const QString key = seenKey();
    // Without a stored list this is the account's first load: its learned terms are recorded
    // silently instead of being announced as new. It must be read before the `set` below creates
    // the key.
    const bool known = defaults.contains(key);
    QStringList seen = defaults.stringArray(key).value_or(QStringList{});
    std::optional<DictionaryEntry> fresh;
    for (const DictionaryEntry& e : m_entries) {
        // A resting term is not recorded either, so it can still be announced once it is active.
        if (!e.isLearned() || e.isResting())
            continue;
        if (known && !fresh && !seen.contains(e.term))
            fresh = e;
        if (!seen.contains(e.term))
            seen.append(e.term);
    }
    if (fresh)
        setFreshlyLearned(std::move(fresh));
    defaults.set(key, QJsonArray::fromStringList(seen));
}

QCoro::Task<TermStore::AddOutcome> TermStore::add(QString typed)
{
    const bool linked = ensureAccount();
    const QString draft = typed.trimmed();
    if (Characters::count(draft) < 2)
        co_return AddOutcome::refused(localized("dictionary.add.tooShort"));
    // Counts UTF-16 units, not characters: 33 emoji outside the basic plane make 66 units and are
    // refused.
    if (draft.size() > 64)
        co_return AddOutcome::refused(localized("dictionary.add.tooLong"));
    for (const DictionaryEntry& e : m_entries)
        if (sameText(e.term, draft))
            co_return AddOutcome::refused(localized("dictionary.add.already"));
    if (!linked)
        co_return AddOutcome::refused(localized("dictionary.add.failed"));

    const std::optional<QString> account = m_account;
    ServerClient& client = *m_links.client;
    auto answer = co_await TermsApi::addTerm(client, draft);
    if (!answer) {
        const ClientError& error = answer.error();
        if (error.is(ClientError::Kind::refused))
            co_return AddOutcome::refused(refusal(error.code, error.character, draft));
        m_log.error("Couldn't add term: ", error.description());
        co_return AddOutcome::refused(localized("dictionary.add.failed"));
    }
    AddedTerm added = std::move(answer).value();
    // The service has already accepted the term, so the outcome is still a success; only the
    // lists, now another account's, are left alone.
    if (!ensureAccount() || m_account != account)
        co_return AddOutcome::added(std::move(added.term), added.commonWord);
    // The service may spell the term differently from the draft: one row per term.
    m_entries.removeIf([&](const DictionaryEntry& e) { return e.term == added.term.term; });
    // Copied rather than moved, because the outcome below still needs the term.
    m_entries.prepend(added.term);
    Q_EMIT listsChanged();
    co_return AddOutcome::added(std::move(added.term), added.commonWord);
}

QCoro::Task<TermStore::AddOutcome> TermStore::addNotKept(QString form)
{
    AddOutcome outcome = co_await add(form);
    if (outcome.isAdded()) {
        m_notKept.removeIf([&](const NotKeptForm& f) { return f.form == form; });
        // A second signal, since the one from `add` went out while the form was still listed.
        Q_EMIT listsChanged();
    }
    co_return outcome;
}

QCoro::Task<void> TermStore::remove(QString term)
{
    // The row disappears before the service answers; if the deletion fails, the refresh below
    // fetches the lists again.
    if (m_entries.removeIf([&](const DictionaryEntry& e) { return e.term == term; }) > 0)
        Q_EMIT listsChanged();
    if (m_freshlyLearned && m_freshlyLearned->term == term)
        setFreshlyLearned(std::nullopt);
    if (!ensureAccount())
        co_return;
    ServerClient& client = *m_links.client;
    auto answer = co_await TermsApi::deleteTerm(client, term);
    if (!answer) {
        m_log.error("Couldn't delete term: ", answer.error().description());
        co_await refresh();
    }
}

QCoro::Task<bool> TermStore::patch(QString term, QJsonObject changes)
{
    if (!ensureAccount())
        co_return false;
    const std::optional<QString> account = m_account;
    ServerClient& client = *m_links.client;
    auto answer = co_await TermsApi::patchTerm(client, term, std::move(changes));
    if (!answer) {
        m_log.error("Couldn't change term: ", answer.error().description());
        co_await refresh();
        co_return false;
    }
    const DictionaryEntry changed = std::move(answer).value();
    if (!ensureAccount() || m_account != account)
        co_return true;
    // Looked up only after the wait, as the list may have changed during it.
    const auto at = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const DictionaryEntry& e) { return e.term == term; });
    if (at != m_entries.end()) {
        // Going backwards keeps the index usable while rows are removed. With X, B, A and A
        // renamed to B, row 1 is removed and the changed row slides from 2 to 1, but the loop has
        // only row 0 left to visit.
        const qsizetype index = at - m_entries.begin();
        m_entries[index] = changed;
        // A rename onto another listed term merges the two on the service: one row per term.
        for (qsizetype i = m_entries.size() - 1; i >= 0; --i)
            if (i != index && m_entries[i].term == changed.term)
                m_entries.removeAt(i);
        Q_EMIT listsChanged();
    }
    // `m_freshlyLearned` is a separate copy, so updating the list does not reach it.
    if (m_freshlyLearned && m_freshlyLearned->term == term)
        setFreshlyLearned(changed);
    co_return true;
}

QCoro::Task<bool> TermStore::rename(QString term, QString to)
{
    const QString trimmed = to.trimmed();
    // Nothing to change counts as success, without a request.
    if (trimmed.isEmpty() || trimmed == term)
        co_return true;
    co_return co_await patch(term, change("rename", trimmed));
}

QCoro::Task<void> TermStore::setCategory(QString term, TermCategory category)
{
    co_await patch(term, change("category", toWire(category)));
}

QCoro::Task<bool> TermStore::setListenOnly(QString term, bool listenOnly)
{
    co_return co_await patch(term, change("listenOnly", listenOnly));
}

QCoro::Task<bool> TermStore::keep(QString term) { co_return co_await patch(term, change("keep", true)); }

QString TermStore::refusal(const QString& code, const std::optional<QString>& character, const QString& draft)
{
    if (code == QLatin1String("unsupported_character")) {
        if (!character || character->isEmpty())
            return localized("dictionary.add.unsupported.generic");
        const QString message = localized("dictionary.add.unsupported %@", *character);
        QString spaced = draft;
        // Each occurrence becomes a space and runs of spaces collapse: with "/" refused, "foo /
        // bar" yields the suggestion "foo bar".
        spaced.replace(*character, QStringLiteral(" "));
        static const QRegularExpression space(QStringLiteral("\\s+"));
        const QString suggestion = spaced.split(space, Qt::SkipEmptyParts).join(QLatin1Char(' '));
        // A suggestion under two characters would be refused by `add` in turn, and one equal to
        // the draft would be no help.
        if (Characters::count(suggestion) < 2 || suggestion == draft)
            return message;
        return message + QLatin1Char(' ') + localized("dictionary.add.try %@", suggestion);
    }
    if (code == QLatin1String("not_allowed"))
        return localized("dictionary.add.notAllowed");
    if (code == QLatin1String("identifier"))
        return localized("dictionary.add.identifier");
    return localized("dictionary.add.failed");
}

} // namespace vq
