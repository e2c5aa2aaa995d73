#pragma once

#include "core/Clock.h"
#include "core/DefaultsRow.h"
#include "navigation/FirstDoor.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace vq {

struct HistoryEntry;

// What follows a finished walkthrough: the main window on its home page with the first door,
// and, when coaching was left off, the moment after which the home page asks about the coach
// once more (the re-ask card), with the card's two answers. Main thread.
class OnboardingAfter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes what follows the walkthrough.")
public:
    // When a walkthrough finished with coaching off.
    static inline const DefaultsRow<std::optional<QDateTime>> reaskSinceRow{
        QStringLiteral("onboarding.coachReaskSince")};
    // The re-ask card was answered.
    static inline const FlagRow reaskedRow{QStringLiteral("onboarding.coachReasked")};

    struct Links {
        // Brings the main window forward on its home tab, with no habit or overlay open.
        std::function<void()> showHome;
        // Lays the first-door modal carrying `door` over the main window.
        std::function<void(FirstDoor door)> showFirstDoor;
        // Turns the coach on (the coaching setting).
        std::function<void()> turnCoachingOn;
        std::function<void(const QUrl&)> openPage;
    };

    OnboardingAfter(Links links, QUrl privacyUrl, Defaults& defaults = Defaults::shared(),
                    Clock& clock = Clock::shared(), QObject* parent = nullptr);

    static OnboardingAfter& shared();

    // A full run handed the window back, with coaching on or off: the re-ask moment is stamped
    // (coaching off, card never answered), and the home page shows with the first door.
    void walkthroughFinished(bool coach, FirstDoor door);
    // Whether the home page shows the re-ask card: coaching off, never answered, and a take
    // made after the moment.
    bool shouldReask(const QList<HistoryEntry>& history, bool coaching) const;

    // The card's privacy line as rich text, its link in `tint`; and as a person reads it.
    Q_INVOKABLE QString privacyLine(const QColor& tint) const;
    Q_INVOKABLE QString privacyWords() const;
    // A link of the privacy line was clicked: only the privacy page opens.
    Q_INVOKABLE void openLink(const QString& link);
    // The card's answers: either ends the question for good; turnOn also turns the coach on.
    Q_INVOKABLE void notNow();
    Q_INVOKABLE void turnOn();

Q_SIGNALS:
    // The answer changed: the home page reads shouldReask again.
    void changed();

private:
    void answer();

    Links m_links;
    const QUrl m_privacyUrl;
    Defaults& m_defaults;
    Clock& m_clock;
};

} // namespace vq
