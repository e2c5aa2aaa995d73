#pragma once

#include "onboarding/LanguageRows.h"
#include "onboarding/PracticeLanguage.h"
#include "style/FormattingLevel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

class Onboarding;
class CoachSettings;
class OnboardingSettings;
class ShortcutSettings;
class StyleSettings;

// The setup steps' answers that live in the settings, each stored the moment it is given: the
// coach, the cleanup level, the coach's display and the languages the person speaks besides
// English; and the first name the help step greets. Main thread.
class OnboardingAnswers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell makes the walkthrough's answers.")
    Q_PROPERTY(bool coaching READ coaching WRITE setCoaching NOTIFY coachingChanged)
    // The cleanup level's case name ("off", "light", "medium", "high").
    Q_PROPERTY(QString formatting READ formatting WRITE setFormatting NOTIFY formattingChanged)
    // The formatting step's sample of what is typed at the current level.
    Q_PROPERTY(QString formattingExample READ formattingExample NOTIFY formattingChanged)
    // "starter" or "full".
    Q_PROPERTY(QString coachDisplay READ coachDisplay WRITE setCoachDisplay NOTIFY coachDisplayChanged)
    // The first word of the signed-in person's display name; empty without one.
    Q_PROPERTY(QString firstName READ firstName NOTIFY firstNameChanged)
    Q_PROPERTY(QStringList languagePicks READ languagePicks NOTIFY languagePicksChanged)
    // The picked languages' own short names, at most three, for the languages step's drawing.
    Q_PROPERTY(QStringList pickedAutonyms READ pickedAutonyms NOTIFY languagePicksChanged)
    Q_PROPERTY(LanguageRows* languageRows READ languageRows CONSTANT)
    // The first dictate shortcut's label ("Right Ctrl").
    Q_PROPERTY(QString dictateKey READ dictateKey NOTIFY dictateKeyChanged)
    // The first hands-free shortcut's label; empty while none is set.
    Q_PROPERTY(QString handsFreeKey READ handsFreeKey NOTIFY handsFreeKeyChanged)
    // The key step's subtitle: it names the language takes translate from when the person wants
    // translation and did not name English alone.
    Q_PROPERTY(QString keySubtitle READ keySubtitle NOTIFY keySubtitleChanged)
    // Takes are translated into English (the translate setting, shared with the title bar and
    // the pill).
    Q_PROPERTY(bool translateEnabled READ translateEnabled WRITE setTranslateEnabled NOTIFY translateEnabledChanged)
    // The language practice takes translate from: its name in the interface language and its own
    // short name, both "your language" when there is none.
    Q_PROPERTY(QString otherLanguageName READ otherLanguageName NOTIFY languagePicksChanged)
    // A greeting word in that language, from its sample; "…" without one.
    Q_PROPERTY(QString otherGreeting READ otherGreeting NOTIFY practiceLanguageChanged)
    Q_PROPERTY(QString otherLanguageAutonym READ otherLanguageAutonym NOTIFY languagePicksChanged)
public:
    struct Links {
        // The signed-in person's display name, when there is one.
        std::function<std::optional<QString>()> displayName;
        // The label of the first dictate shortcut on this keyboard.
        std::function<QString()> dictateKey;
        // The label of the first hands-free shortcut on this keyboard; empty while none is set.
        std::function<QString()> handsFreeKey;
        // The desktop's interface languages, most wanted first.
        std::function<QStringList()> systemLanguages;
    };

    // `settings` and `flow` must outlive the answers.
    OnboardingAnswers(ShortcutSettings& shortcuts, StyleSettings& style, CoachSettings& coach,
                      OnboardingSettings& profile, Onboarding& flow, Links links = {}, QObject* parent = nullptr);

    bool coaching() const;
    void setCoaching(bool value);
    QString formatting() const;
    void setFormatting(const QString& level);
    QString coachDisplay() const;
    void setCoachDisplay(const QString& display);
    QString firstName() const;
    // The picks of the stored answer; before any, the non-English ones of the dictation languages
    // as the run found them.
    QStringList languagePicks() const;
    QStringList pickedAutonyms() const;
    LanguageRows* languageRows() { return &m_rows; }
    QString dictateKey() const { return m_links.dictateKey ? m_links.dictateKey() : QString(); }
    QString handsFreeKey() const { return m_links.handsFreeKey ? m_links.handsFreeKey() : QString(); }
    QString keySubtitle() const;
    bool translateEnabled() const;
    void setTranslateEnabled(bool value);
    // The stated languages' first that is not English; before any answer, the desktop's.
    std::optional<QString> translateLanguage() const;
    QString otherLanguageName() const;
    QString otherGreeting() const;
    QString otherLanguageAutonym() const;
    // The language the practice steps are said in besides English, and whether takes translate.
    PracticeLanguage practiceLanguage() const;

    // Adds or removes a pick (at most two, English never) and stores the picks at once.
    Q_INVOKABLE void toggleLanguage(const QString& code);
    // The languages step's Continue: stores English with the picks as the answer, makes them the
    // dictation languages and moves on.
    Q_INVOKABLE void answerLanguages();
    // The sample of what is typed at a level.
    static QString formattingExample(FormattingLevel level);
    QString formattingExample() const;

    // The signed-in account changed: the greeting may have.
    void accountChanged();

Q_SIGNALS:
    void coachingChanged();
    void formattingChanged();
    void coachDisplayChanged();
    void firstNameChanged();
    void languagePicksChanged();
    void dictateKeyChanged();
    void handsFreeKeyChanged();
    void keySubtitleChanged();
    void translateEnabledChanged();
    void practiceLanguageChanged();

private:
    void storePicks(const QStringList& languages);

    ShortcutSettings& m_shortcuts;
    StyleSettings& m_style;
    CoachSettings& m_coach;
    OnboardingSettings& m_profile;
    Onboarding& m_flow;
    Links m_links;
    LanguageRows m_rows;
};

} // namespace vq
