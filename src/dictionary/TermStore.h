#pragma once

#include "core/Logger.h"
#include "core/Task.h"
#include "dictionary/DictionaryTerms.h"
#include "dictionary/TermNormalizer.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

class Defaults;
class ServerClient;

// The application's mirror of the signed-in account's personal dictionary on the service: the
// lists in memory only, every change the person makes sent to the service, and newly learned
// terms noticed for announcement. Everything runs on the main thread. The lists belong to one
// account: they are dropped as soon as another account (or nobody) is signed in.
class TermStore : public QObject {
    Q_OBJECT
public:
    struct Links {
        // The service the dictionary lives on; it outlives the store.
        ServerClient* client = nullptr;
        Defaults* defaults = nullptr;
        // The signed-in account's id, or none when nobody is signed in.
        std::function<std::optional<QString>()> account;
    };

    // The result of an add: the entry as stored (and whether it is a common word), or a
    // ready-to-show refusal.
    struct AddOutcome {
        std::optional<DictionaryEntry> entry;
        bool commonWord = false;
        QString refusal;

        static AddOutcome added(DictionaryEntry entry, bool commonWord) { return {std::move(entry), commonWord, {}}; }
        static AddOutcome refused(QString message) { return {std::nullopt, false, std::move(message)}; }
        bool isAdded() const { return entry.has_value(); }
        bool operator==(const AddOutcome&) const = default;
    };

    TermStore();
    explicit TermStore(Links links);
    static TermStore& shared();

    // Set once by the composition root; an unlinked store fetches and sends nothing.
    void link(Links links);

    const QList<DictionaryEntry>& entries() const { return m_entries; }
    const QList<NotKeptForm>& notKept() const { return m_notKept; }
    bool insights() const { return m_insights; }
    const std::optional<DictionaryEntry>& freshlyLearned() const { return m_freshlyLearned; }
    void dismissFreshlyLearned();

    // What the normaliser applies to every transcript (resting and listen-only terms included:
    // the normaliser skips them).
    QList<TermNormalizer::Entry> normalizerEntries() const;
    // The normaliser over those entries, built once per change of the lists.
    std::shared_ptr<const TermNormalizer> normalizer() const;

    // The signed-in account may have changed: lists of another account are dropped at once.
    void followAccount();

    // Cancelling the token ends the fetch (Cancelled) and leaves the lists as they were.
    QCoro::Task<void> refresh(CancelToken token = {});
    QCoro::Task<AddOutcome> add(QString typed);
    QCoro::Task<AddOutcome> addNotKept(QString form);
    QCoro::Task<void> remove(QString term);
    QCoro::Task<bool> rename(QString term, QString to);
    QCoro::Task<void> setCategory(QString term, TermCategory category);
    QCoro::Task<bool> setListenOnly(QString term, bool listenOnly);
    QCoro::Task<bool> keep(QString term);
    QCoro::Task<bool> patch(QString term, QJsonObject changes);

    // The message for a term the service refused, with a suggestion where one helps.
    static QString refusal(const QString& code, const std::optional<QString>& character, const QString& draft);

Q_SIGNALS:
    void listsChanged();
    void freshlyLearnedChanged();

private:
    // Lists of an account other than the signed-in one are dropped; answers whether anybody is
    // signed in (and the store linked).
    bool ensureAccount();
    void clear();
    void announceLearned();
    QString seenKey() const;
    void setFreshlyLearned(std::optional<DictionaryEntry> entry);

    Links m_links;
    std::optional<QString> m_account; // whose lists these are
    QList<DictionaryEntry> m_entries;
    QList<NotKeptForm> m_notKept;
    bool m_insights = false;
    std::optional<DictionaryEntry> m_freshlyLearned;
    mutable std::shared_ptr<const TermNormalizer> m_normalizer; // dropped when the lists change
    Logger m_log{QStringLiteral("TermStore")};
};

} // namespace vq
