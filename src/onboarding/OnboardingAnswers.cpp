/*
 * Gives the setup steps one object to bind to, while the answers themselves stay in the settings
 * objects: getters read through, setters write through, and the settings' change signals are
 * passed on. A language pick goes from toggleLanguage into the stored profile, whose change signal
 * comes back as languagePicksChanged and refills the rows. answerLanguages closes that step by
 * turning the picks into dictation languages and advancing the flow.
 */
#include "onboarding/OnboardingAnswers.h"

#include "coach/CoachPreferences.h"
#include "coach/CoachSettings.h"
#include "core/Localized.h"
#include "hotkeys/Shortcut.h"
#include "hotkeys/ShortcutSettings.h"
#include "onboarding/Onboarding.h"
#include "onboarding/OnboardingLanguages.h"
#include "onboarding/OnboardingProfile.h"
#include "onboarding/OnboardingSettings.h"
#include "onboarding/TranslateSample.h"
#include "service/SessionUser.h"
#include "style/StyleSettings.h"

namespace vq {

OnboardingAnswers::OnboardingAnswers(ShortcutSettings& shortcuts, StyleSettings& style, CoachSettings& coach,
                                     OnboardingSettings& profile, Onboarding& flow, Links links, QObject* parent)
    : QObject(parent)
    , m_shortcuts(shortcuts)
    , m_style(style)
    , m_coach(coach)
    , m_profile(profile)
    , m_flow(flow)
    , m_links(std::move(links))
{
    connect(&coach, &CoachSettings::coachingChanged, this, &OnboardingAnswers::coachingChanged);
    connect(&style, &StyleSettings::formattingChanged, this, &OnboardingAnswers::formattingChanged);
    connect(&coach, &CoachSettings::coachDisplayChanged, this, &OnboardingAnswers::coachDisplayChanged);
    // Two sources feed languagePicksChanged because languagePicks reads the stored answer first
    // and may fall back to the preferred languages while there is none.
    connect(&profile, &OnboardingSettings::onboardingProfileChanged, this, &OnboardingAnswers::languagePicksChanged);
    connect(&style, &StyleSettings::preferredLanguagesChanged, this, &OnboardingAnswers::languagePicksChanged);
    // One shortcut signal drives both labels, since it does not say which shortcut changed; each
    // label is read anew through its callback.
    connect(&shortcuts, &ShortcutSettings::shortcutsChanged, this, &OnboardingAnswers::dictateKeyChanged);
    connect(&shortcuts, &ShortcutSettings::shortcutsChanged, this, &OnboardingAnswers::handsFreeKeyChanged);
    connect(&profile, &OnboardingSettings::onboardingProfileChanged, this, &OnboardingAnswers::keySubtitleChanged);
    connect(&flow, &Onboarding::answersChanged, this, &OnboardingAnswers::keySubtitleChanged);
    connect(&style, &StyleSettings::translateEnabledChanged, this, &OnboardingAnswers::translateEnabledChanged);
    // The practice language rests on the profile and the flow, as the subtitle does, so it follows
    // the subtitle's signal instead of connecting to both again.
    connect(this, &OnboardingAnswers::keySubtitleChanged, this, &OnboardingAnswers::practiceLanguageChanged);
    connect(&style, &StyleSettings::preferredLanguagesChanged, this, &OnboardingAnswers::practiceLanguageChanged);
    connect(this, &OnboardingAnswers::languagePicksChanged, this, [this] { m_rows.setPicks(languagePicks()); });
    // No signal has fired yet at construction, so the rows get their first picks by hand;
    // afterwards the connection above keeps them current.
    m_rows.setPicks(languagePicks());
}

bool OnboardingAnswers::coaching() const { return m_coach.coaching(); }

void OnboardingAnswers::setCoaching(bool value) { m_coach.setCoaching(value); }

bool OnboardingAnswers::translateEnabled() const { return m_style.translateEnabled(); }

void OnboardingAnswers::setTranslateEnabled(bool value) { m_style.setTranslateEnabled(value); }

QString OnboardingAnswers::formatting() const { return toWire(m_style.formatting()); }

void OnboardingAnswers::setFormatting(const QString& level)
{
    // A name that matches no level leaves the stored setting as it was.
    if (const auto value = fromWire<FormattingLevel>(level))
        m_style.setFormatting(*value);
}

QString OnboardingAnswers::coachDisplay() const { return toWire(m_coach.coachDisplay()); }

void OnboardingAnswers::setCoachDisplay(const QString& display)
{
    if (const auto value = fromWire<CoachDisplay>(display))
        m_coach.setCoachDisplay(*value);
}

QString OnboardingAnswers::firstName() const
{
    // Without a callback the name counts as absent, and an absent first name becomes an empty
    // string.
    return SessionUser::firstName(m_links.displayName ? m_links.displayName() : std::nullopt).value_or(QString());
}

QStringList OnboardingAnswers::languagePicks() const
{
    // An empty stored list still counts as an answer here: it gives no picks and does not fall
    // back to the languages below.
    if (const auto& answered = m_profile.onboardingProfile().languages)
        return OnboardingLanguages::picks(answered);
    // A run's own seed is no pick of the person's: the languages as the run found them count.
    QStringList before;
    // Codes are normalised before the English ones are dropped: "en_US" and "pt_BR" become "en"
    // and "pt-br", which leaves "pt-br" as the one pick.
    for (const QString& code : m_flow.languagesBeforeRun().value_or(m_style.preferredLanguages()))
        before << OnboardingLanguages::dictationCode(code);
    return OnboardingLanguages::picks(before);
}

QString OnboardingAnswers::keySubtitle() const
{
    const PracticeLanguage language = practiceLanguage();
    // Translation can be wanted with no language known, for example before any answer on an
    // English desktop, so the code is checked as well before it is dereferenced.
    if (language.translate && language.code)
        return localized("onboarding.key.subtitleTranslate %@", SpokenLanguages::item(*language.code).name);
    return localized("onboarding.key.subtitle");
}

std::optional<QString> OnboardingAnswers::translateLanguage() const
{
    // The desktop's languages matter only while the profile has no languages; without the callback
    // the list is empty.
    const QStringList system = m_links.systemLanguages ? m_links.systemLanguages() : QStringList();
    return OnboardingLanguages::translateLanguage(m_profile.onboardingProfile().languages, system);
}

QString OnboardingAnswers::otherGreeting() const
{
    const auto sample = TranslateSample::sample(translateLanguage());
    return sample ? sample->greeting : QStringLiteral("\u2026");
}

QString OnboardingAnswers::otherLanguageName() const { return Onboarding::languageName(translateLanguage()); }

QString OnboardingAnswers::otherLanguageAutonym() const
{
    const auto code = translateLanguage();
    return code ? SpokenLanguages::item(*code).shortAutonym() : otherLanguageName();
}

PracticeLanguage OnboardingAnswers::practiceLanguage() const
{
    const auto& profile = m_profile.onboardingProfile().languages;
    const auto code = translateLanguage();
    // An unanswered profile does not count as English alone, so translate can be true while code
    // is empty. A stored {"en"} makes translate false whatever the flow wants.
    return {m_flow.wantsTranslation() && !OnboardingLanguages::namedOnlyEnglish(profile), code,
            Onboarding::languageName(code)};
}

QStringList OnboardingAnswers::pickedAutonyms() const
{
    QStringList names;
    // The cut applies to this list alone; languagePicks may return more, and mid copes with fewer
    // than three.
    for (const QString& code : languagePicks().mid(0, 3))
        names << SpokenLanguages::item(code).shortAutonym();
    return names;
}

void OnboardingAnswers::toggleLanguage(const QString& code)
{
    // The toggle starts from the picks as shown, so the first click also stores those taken from
    // the languages found. With {"en", "de"} found and no answer yet, toggling "fr" stores {"de",
    // "fr"}. English is added later, by answerLanguages.
    storePicks(OnboardingLanguages::toggle(code, languagePicks()));
}

void OnboardingAnswers::answerLanguages()
{
    // Must come before the profile is read back below. Picks {"de", "fr"} are stored as {"de",
    // "en", "fr"}.
    storePicks(OnboardingLanguages::stored(languagePicks()));
    const auto spoken = OnboardingLanguages::spokenLanguages(m_profile.onboardingProfile().languages,
                                                             DictationLanguage::catalogue());
    // Skips the write when nothing would change. The test is for a result, not for content, so the
    // empty list spokenLanguages gives for too many or unknown codes is written too.
    if (spoken && *spoken != m_style.preferredLanguages())
        m_style.setPreferredLanguages(*spoken);
    // Advancing comes last, so the next step starts with the profile and the dictation languages
    // already set.
    m_flow.advance();
}

QString OnboardingAnswers::formattingExample() const { return formattingExample(m_style.formatting()); }

QString OnboardingAnswers::formattingExample(FormattingLevel level)
{
    switch (level) {
    case FormattingLevel::light: return localized("onboarding.format.light");
    case FormattingLevel::medium: return localized("onboarding.format.medium");
    case FormattingLevel::high: return localized("onboarding.format.high");
    // Leaves the switch for the raw text below. With no default label, the compiler can warn when
    // a new level is not handled.
    case FormattingLevel::off: break;
    }
    return localized("onboarding.format.raw");
}

// The display name comes from a callback that has no change signal, so the owner has to call this
// for the greeting to be read again.
void OnboardingAnswers::accountChanged() { Q_EMIT firstNameChanged(); }

void OnboardingAnswers::storePicks(const QStringList& languages)
{
    // The whole profile is copied and written back with one field replaced, which keeps its other
    // answers.
    OnboardingProfile profile = m_profile.onboardingProfile();
    profile.languages = languages;
    m_profile.setOnboardingProfile(profile);
}

} // namespace vq
