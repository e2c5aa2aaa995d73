#pragma once

#include "core/Clock.h"
#include "home/LevelBarRows.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// The history list is declared here only; the meta-object code sees it whole.
Q_MOC_INCLUDE("history/HistoryList.h")

namespace vq {

class GetStarted;
class HistoryList;
class HistoryStore;

// What the home tab shows beside the history list: the greeting, the setup banner still
// needed (signing in, or agreeing to the AI providers), the running figures and the level.
// Everything is read from its links on every change; the page keeps nothing.
class HomeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(QString greeting READ greeting NOTIFY changed)
    // "signIn", "consent" or empty.
    Q_PROPERTY(QString banner READ banner NOTIFY changed)
    Q_PROPERTY(bool accountActive READ accountActive NOTIFY changed)
    Q_PROPERTY(QString words READ words NOTIFY changed)
    Q_PROPERTY(QString saidInEnglish READ saidInEnglish NOTIFY changed)
    Q_PROPERTY(QString streak READ streak NOTIFY changed)
    Q_PROPERTY(int levelIndex READ levelIndex NOTIFY changed)
    Q_PROPERTY(QString levelLine READ levelLine NOTIFY changed)
    Q_PROPERTY(QString levelUpFrom READ levelUpFrom NOTIFY changed)
    // The bars B1 to C2 of the level.
    Q_PROPERTY(LevelBarRows* levelBars READ levelBars CONSTANT)
    // The coach is offered again at the bottom of the page.
    Q_PROPERTY(bool reasks READ reasks NOTIFY changed)
    Q_PROPERTY(HistoryList* history READ history CONSTANT)
    Q_PROPERTY(GetStarted* getStarted READ getStarted CONSTANT)
public:
    static constexpr const char* kProductName = "Voxquill";
    static constexpr const char* kMissing = "\u2014";

    struct Links {
        std::function<bool()> signedIn;
        std::function<bool()> aiConsented;
        std::function<std::optional<QString>()> displayName;
        std::function<void()> askConsent;
        std::function<void()> openAccountSettings;
        // The coach page on its levels tab, and on its tips tab; the home tab; the shortcuts.
        std::function<void()> openLevels;
        std::function<void()> openTips;
        std::function<void()> openHome;
        std::function<void()> openShortcuts;
        // The coach's estimate of the person's band and the one they started from; absent
        // until the coach reports one.
        std::function<std::optional<QString>()> band;
        std::function<std::optional<QString>()> startBand;
        // The band's name ("Upper intermediate").
        std::function<QString(const QString&)> bandName;
        // Refreshes the coach's report when it is stale; absent until the coach's data lands.
        std::function<void()> refreshCoachIfStale;
        // Whether the walkthrough's follow-up offers the coach again, from the history's entries
        // and the coaching setting; absent until the follow-up lands.
        std::function<bool()> shouldReask;
    };

    // The clock's wall time is the end of the week the English share counts.
    HomeModel(HistoryStore& store, HistoryList& history, GetStarted& getStarted, Links links,
              Clock& clock = Clock::shared(), QObject* parent = nullptr);

    QString greeting() const;
    QString banner() const;
    bool accountActive() const;
    QString words() const;
    QString saidInEnglish() const;
    QString streak() const;
    int levelIndex() const;
    QString levelLine() const;
    QString levelUpFrom() const;
    LevelBarRows* levelBars() { return &m_levelBars; }
    bool reasks() const { return m_links.shouldReask && m_links.shouldReask(); }
    HistoryList* history() const { return &m_history; }
    GetStarted* getStarted() const { return &m_getStarted; }

    // The greeting for a person signed in or not, by the first word of their display name.
    static QString greetingFor(bool signedIn, const std::optional<QString>& displayName);

    Q_INVOKABLE void signIn();
    Q_INVOKABLE void askConsent();
    Q_INVOKABLE void openLevels();
    // The page came on screen.
    Q_INVOKABLE void pageShown();
    // A step of the get-started chip not yet done: where it is done.
    Q_INVOKABLE void openStep(const QString& step);

public Q_SLOTS:
    // The session, the consent or the coach's report changed.
    void refresh() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();

private:
    std::optional<QString> band() const;

    HistoryStore& m_store;
    HistoryList& m_history;
    GetStarted& m_getStarted;
    Links m_links;
    Clock& m_clock;
    LevelBarRows m_levelBars;
};

} // namespace vq
