#pragma once

#include "coach/LearningOverview.h"
#include "coach/LearningReport.h"
#include "coach/ScoresResponse.h"
#include "core/Clock.h"
#include "core/KeptTasks.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "service/ClientError.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

namespace vq {

// The learning report of the signed-in account: the overview's cards, the skills report of the
// last 90 days, the score history, and the details of the habits the person opened. A refresh
// loads the first three together; a part that fails keeps what it had. An account change
// empties the store and loads again; work begun before it finishes without touching the store.
// A habit's detail is polled again every 6 s while the service is still grouping its examples.
// Also the level ladder: the bands A1 to C2, the person's band and where they started. Main thread.
class CoachData : public QObject {
    Q_OBJECT
public:
    // A report this old or older is loaded again when a page asks.
    static constexpr qint64 kStaleMs = 300'000;
    // How long after a detail whose clusters are pending it is asked for again (continuous
    // time), and the last attempt that asks again.
    static constexpr qint64 kPollMs = 6'000;
    static constexpr int kLastPolledAttempt = 4;

    struct Links {
        // The signed-in account's user id; nothing when signed out. Unset: always signed out.
        std::function<std::optional<QString>()> userId;
        std::function<QCoro::Task<ServiceResult<LearningOverview>>(CancelToken)> overview;
        std::function<QCoro::Task<ServiceResult<SkillsList>>(CancelToken)> skills;
        std::function<QCoro::Task<ServiceResult<ScoresResponse>>(CancelToken)> scores;
        std::function<QCoro::Task<ServiceResult<SkillDetailPayload>>(QString, CancelToken)> detail;
    };

    // Reads the account as it is now: only later changes reset the store.
    explicit CoachData(Links links = {}, Clock& clock = Clock::shared());
    ~CoachData() override;

    static CoachData& shared();

    // The ladder, lowest first: "A1", "A2", "B1", "B2", "C1", "C2".
    static const QStringList& bands();
    // The band of a score: below 23 A1, 38 A2, 53 B1, 68 B2, 83 C1, else C2.
    static QString bandLabel(qint64 score);

    const std::optional<LearningOverview>& overview() const { return m_overview; }
    const std::optional<SkillsList>& skills() const { return m_skills; }
    const std::optional<ScoresResponse>& scores() const { return m_scores; }
    const QHash<QString, SkillDetailPayload>& details() const { return m_details; }
    bool isLoading() const { return m_loading; }
    // When the last refresh ended (monotonic ms); nothing before the first.
    std::optional<qint64> fetchedAt() const { return m_fetchedAtMs; }

    // The band of the window's overall score; nothing without one.
    std::optional<QString> band() const;
    // Where the person started, when the first scored day's band is below the current band.
    struct Start {
        QString band;
        QString day;
        bool operator==(const Start&) const = default;
    };
    std::optional<Start> startBand() const;
    // The habit of every category, in order; empty without a skills report.
    QList<SkillSummary> allHabits() const;

    // Loads the overview, the skills and the scores together. Signed out it empties them; while a
    // refresh is under way it returns at once.
    QCoro::Task<void> refresh();
    // refresh() when nothing was loaded yet or the last load is kStaleMs old or older.
    QCoro::Task<void> refreshIfStale();
    // Loads one habit's detail; while its clusters are pending and `attempt` is at most
    // kLastPolledAttempt it asks again kPollMs later with attempt + 1.
    QCoro::Task<void> loadDetail(QString id, int attempt);
    // Empties the store; work under way finishes without touching it.
    void reset();

    // The same, started and kept by the store (for views and the shell).
    void startRefreshIfStale();
    void startLoadDetail(const QString& id);

    // The session published: when the account differs from the last one seen, the store is
    // emptied and loaded again.
    void accountMayHaveChanged();

Q_SIGNALS:
    // The overview, the skills or the scores changed (a reset included).
    void reportChanged();
    void detailsChanged();
    void loadingChanged();

private:
    void setLoading(bool loading);
    // Empties the report and the details.
    void empty();
    std::optional<QString> account() const;

    Links m_links;
    Clock& m_clock;
    const Logger m_log{QStringLiteral("Coach")};
    std::optional<LearningOverview> m_overview;
    std::optional<SkillsList> m_skills;
    std::optional<ScoresResponse> m_scores;
    QHash<QString, SkillDetailPayload> m_details;
    bool m_loading = false;
    std::optional<qint64> m_fetchedAtMs;
    // Each habit's pending poll.
    QHash<QString, CancelToken> m_polls;
    // Raised by every reset; its token ends the work begun before.
    quint64 m_generation = 0;
    CancelToken m_generationToken;
    std::optional<QString> m_account;
    CancelToken m_life;
    KeptTasks m_tasks;
};

} // namespace vq
