#pragma once

#include "coach/CoachData.h"
#include "coach/pages/CoachHabits.h"
#include "coach/pages/CoachLevels.h"
#include "coach/pages/CoachOverview.h"
#include "coach/pages/CoachTips.h"
#include "coach/pages/CoachWords.h"
#include "coach/pages/HabitPage.h"
#include "core/Clock.h"
#include "navigation/Navigator.h"

#include <QDate>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace vq {

// The coach tab's pages over the coach's report: the header's week line, the placeholder of a tab
// without its part of the report, and the models of the tabs, refilled whenever the report
// changes. The page asks for a refresh each time it comes into view (not on a tab switch).
// The models are first filled when one of them is read or the page comes into view: a process
// that never shows the coach formats none of its days (and reads none of the locale data that
// takes), however often the report is loaded.
class CoachPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(QString weekLine READ weekLine NOTIFY changed)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY changed)
    // The tab shown ("overview", "levels", "habits", "words" or "tips") and the habit whose page
    // shows (empty: none), as the window's navigation holds them.
    Q_PROPERTY(QString tab READ tabName WRITE setTabName NOTIFY tabChanged)
    Q_PROPERTY(QString habitId READ habitIdText NOTIFY habitIdChanged)
    Q_PROPERTY(vq::CoachOverview* overview READ overview CONSTANT)
    Q_PROPERTY(vq::CoachLevels* levels READ levels CONSTANT)
    Q_PROPERTY(vq::CoachHabits* habits READ habits CONSTANT)
    Q_PROPERTY(vq::HabitPage* habit READ habit CONSTANT)
    Q_PROPERTY(vq::CoachWords* words READ words CONSTANT)
    Q_PROPERTY(vq::CoachTips* tips READ tips CONSTANT)
public:
    struct Links {
        // Whether someone is signed in. Unset: signed out.
        std::function<bool()> signedIn;
        // Opens a habit's page in the window.
        std::function<void(const QString&)> showHabit;
        // Names an application by its id.
        InsightCopy::AppNamer appName;
        // Puts the score card's image on the clipboard.
        std::function<void(const QImage&)> copyImage;
        // Offers the score card's image to be saved where the person chooses.
        std::function<void(const QImage&)> shareImage;
        // The sidebar's label of a habit it lists.
        std::function<std::optional<QString>(const QString&)> sidebarLabel;
        // The history whose findings the tips tab lists (none: the tab stays signed out).
        HistoryStore* history = nullptr;
        // Opens a take's suggestions card over the window.
        std::function<void(const QUuid&)> showSuggestionsCard;
        // The window's navigation, which holds the tab and the habit shown (none: the overview
        // and no habit, and a tab picked goes nowhere).
        Navigator* navigator = nullptr;
    };

    // `coach` must outlive the pages. The local date of the clock's wall time is today for every
    // page's days.
    CoachPages(CoachData& coach, Links links, Clock& clock = Clock::shared(), QObject* parent = nullptr);

    // "Mar 4 – Mar 10": the seven days that end `today`, each as its abbreviated month and day.
    static QString weekLine(const QDate& today);
    // The line of the seven days ending today (read anew each time).
    QString weekLine() const;
    // While a tab's part of the report is missing: signed out, or loading.
    QString placeholder() const;
    QString tabName() const;
    // An unknown name is ignored.
    void setTabName(const QString& name);
    QString habitIdText() const;

    CoachOverview* overview() { return inUse(&m_overview); }
    CoachLevels* levels() { return inUse(&m_levels); }
    CoachHabits* habits() { return inUse(&m_habits); }
    HabitPage* habit() { return inUse(&m_habit); }
    CoachWords* words() { return inUse(&m_words); }
    CoachTips* tips() { return inUse(&m_tips); }

    // The localised title of a coach tab by its name ("overview"); the name for an unknown one.
    Q_INVOKABLE static QString tabTitle(const QString& tab);

    // The page came into view.
    Q_INVOKABLE void cameIntoView();
    Q_INVOKABLE void showHabit(const QString& id);
    // Copies the score card of the scores shown; nothing without an overall score.
    Q_INVOKABLE void copyScoreCard();
    // Offers the same image to be saved as a file; nothing without an overall score.
    Q_INVOKABLE void shareScoreCard();

Q_SIGNALS:
    void changed();
    void tabChanged();
    void habitIdChanged();

private:
    // The models are read: filled now if they never were, and at every change from here on.
    template <class Model>
    Model* inUse(Model* model)
    {
        use();
        return model;
    }
    void use();
    void fill();
    void fillModels();
    // The overview alone: its best sentence follows the history.
    void showOverview();

    CoachData& m_coach;
    Links m_links;
    Clock& m_clock;
    CoachOverview m_overview;
    CoachLevels m_levels;
    CoachHabits m_habits;
    HabitPage m_habit;
    CoachWords m_words;
    CoachTips m_tips;
    bool m_used = false;
};

} // namespace vq
