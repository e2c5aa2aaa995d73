#pragma once

#include "core/Clock.h"
#include "core/DayGroup.h"
#include "core/KeptTasks.h"
#include "core/RowListModel.h"
#include "core/Task.h"
#include "history/HistoryEntry.h"
#include "history/HistoryRow.h"

#include <QAbstractListModel>
#include <QDate>
#include <QHash>
#include <QSet>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace vq {

class AudioPreview;
class HistoryRetry;
class HistoryStore;

// The home page's list of the account's takes, newest first, one block per calendar day, with
// its search, its clear-all confirmation and each row's view state (kept by entry, so a row
// keeps it while other entries come and go). Rows are the filtered entries; each carries its
// day's heading and whether it opens or closes its day.
class HistoryList : public RowListModel<DayRow<HistoryEntry>> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // "signedOut", "empty" or "list".
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool searching READ searching WRITE setSearching NOTIFY searchChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY searchChanged)
    Q_PROPERTY(bool confirmingClear READ confirmingClear WRITE setConfirmingClear NOTIFY confirmingClearChanged)
    Q_PROPERTY(bool keepAudio READ keepAudio WRITE setKeepAudio NOTIFY settingsChanged)
    // The dictation keys as the person sees them, for the empty state.
    Q_PROPERTY(QString dictationKeys READ dictationKeys NOTIFY settingsChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The words of a translated take's badge, naming the spoken language other than English.
    Q_PROPERTY(QString translateBadge READ translateBadge NOTIFY settingsChanged)
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TimeRole,
        TextRole,
        BodyRole, // "failed", "noSpeech" or "transcript"
        FailedMessageRole,
        OffersRetryRole,
        RetryingRole,
        SpokenRole, // empty when not shown
        IsLongRole,
        ShowsFullRole,
        ExpandedRole,
        SpokenOpenRole,
        OffersSpokenRole,
        OffersCopyRole,
        CopiedRole,
        CanPlayRole,
        PlayingRole,
        TranslatedRole,
        HasChipRole,
        ChipKindRole,
        ChipBeforeRole,
        ChipAfterRole,
        ChipTintedRole,
        ChipExtraRole,
        DayLabelRole,
        FirstOfDayRole,
        LastOfDayRole,
        FirstDayRole,
        ChipLabelRole,
        ChipFormRole,
        ChipContextRole,
    };

    struct Links {
        std::function<bool()> keepAudio;
        std::function<void(bool)> setKeepAudio;
        std::function<QString()> dictationKeys;
        std::function<QString()> translateBadge;
        std::function<void(const QString&)> copyText;
        std::function<void()> openAccountSettings;
        std::function<void(const QUuid&)> showSuggestionsCard;
    };
    static constexpr qint64 kCopiedMs = 1200;

    // The local date of the clock's wall time is today for the days' headings.
    HistoryList(HistoryStore& store, HistoryRetry& retry, AudioPreview& preview, Links links,
                Clock& clock = Clock::shared(), QObject* parent = nullptr);
    ~HistoryList() override;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString state() const;
    bool searching() const { return m_searching; }
    void setSearching(bool on);
    const QString& query() const { return m_query; }
    void setQuery(const QString& query);
    bool confirmingClear() const { return m_confirmingClear; }
    void setConfirmingClear(bool on);
    bool keepAudio() const;
    void setKeepAudio(bool on);
    QString dictationKeys() const;
    QString translateBadge() const;
    int count() const { return int(m_rows.size()); }

    // The entries a search shows: every entry while the trimmed query is empty or the search
    // is closed, else those whose text or raw text holds it, ignoring case only.
    static QList<HistoryEntry> filtered(const QList<HistoryEntry>& entries, bool searching, const QString& query);
    // The query without horizontal white space at either end (line breaks stay).
    static QString trimmedQuery(const QString& query);

    Q_INVOKABLE void toggleSearch() { setSearching(!m_searching); }
    Q_INVOKABLE void confirmClear();
    Q_INVOKABLE void toggleExpanded(int row);
    Q_INVOKABLE void toggleSpoken(int row);
    Q_INVOKABLE void copy(int row);
    Q_INVOKABLE void retry(int row);
    Q_INVOKABLE void remove(int row);
    Q_INVOKABLE void togglePlay(int row);
    Q_INVOKABLE void openSuggestions(int row);
    Q_INVOKABLE void signIn();

public Q_SLOTS:
    // The settings changed (keep-audio, the dictation keys, the spoken languages).
    void settingsDidChange() { Q_EMIT settingsChanged(); }

Q_SIGNALS:
    void stateChanged();
    void searchChanged();
    void confirmingClearChanged();
    void settingsChanged();
    void countChanged();

private:
    struct RowState {
        bool expanded = false;
        bool showSpoken = false;
        int copies = 0; // checkmarks still shown
    };
    void rebuild();
    void refreshRow(const QUuid& id);
    QCoro::Task<void> clearCheckmark(QUuid id, CancelToken life);

    HistoryStore& m_store;
    HistoryRetry& m_retry;
    AudioPreview& m_preview;
    Links m_links;
    Clock& m_clock;
    QHash<QUuid, RowState> m_state;
    bool m_searching = false;
    QString m_query;
    bool m_confirmingClear = false;
    QString m_lastState;
    std::optional<QUuid> m_playing;
    CancelToken m_life;
    KeptTasks m_tasks;
};

} // namespace vq
