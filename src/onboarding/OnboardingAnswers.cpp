#include "onboarding/OnboardingAnswers.h"

#include "coach/CoachPreferences.h"
#include "core/Localized.h"
#include "hotkeys/Shortcut.h"
#include "onboarding/Onboarding.h"
#include "onboarding/OnboardingLanguages.h"
#include "onboarding/OnboardingProfile.h"
#include "onboarding/TranslateSample.h"
#include "service/SessionUser.h"
#include "settings/Settings.h"

namespace vq {

OnboardingAnswers::OnboardingAnswers(Settings& settings, Onboarding& flow, Links links, QObject* parent)
    : QObject(parent), m_settings(settings), m_flow(flow), m_links(std::move(links))
{
    connect(&settings, &Settings::coachingChanged, this, &OnboardingAnswers::coachingChanged);
    connect(&settings, &Settings::formattingChanged, this, &OnboardingAnswers::formattingChanged);
    connect(&settings, &Settings::coachDisplayChanged, this, &OnboardingAnswers::coachDisplayChanged);
    connect(&settings, &Settings::onboardingProfileChanged, this, &OnboardingAnswers::languagePicksChanged);
    connect(&settings, &Settings::preferredLanguagesChanged, this, &OnboardingAnswers::languagePicksChanged);
    connect(&settings, &Settings::shortcutsChanged, this, &OnboardingAnswers::dictateKeyChanged);
    connect(&settings, &Settings::shortcutsChanged, this, &OnboardingAnswers::handsFreeKeyChanged);
    connect(&settings, &Settings::onboardingProfileChanged, this, &OnboardingAnswers::keySubtitleChanged);
    connect(&flow, &Onboarding::answersChanged, this, &OnboardingAnswers::keySubtitleChanged);
    connect(&settings, &Settings::translateEnabledChanged, this, &OnboardingAnswers::translateEnabledChanged);
    connect(this, &OnboardingAnswers::keySubtitleChanged, this, &OnboardingAnswers::practiceLanguageChanged);
    connect(&settings, &Settings::preferredLanguagesChanged, this, &OnboardingAnswers::practiceLanguageChanged);
    connect(this, &OnboardingAnswers::languagePicksChanged, this, [this] { m_rows.setPicks(languagePicks()); });
    m_rows.setPicks(languagePicks());
}

bool OnboardingAnswers::coaching() const { return m_settings.coaching(); }

void OnboardingAnswers::setCoaching(bool value) { m_settings.setCoaching(value); }

bool OnboardingAnswers::translateEnabled() const { return m_settings.translateEnabled(); }

void OnboardingAnswers::setTranslateEnabled(bool value) { m_settings.setTranslateEnabled(value); }

QString OnboardingAnswers::formatting() const { return toWire(m_settings.formatting()); }

void OnboardingAnswers::setFormatting(const QString& level)
{
    if (const auto value = fromWire<FormattingLevel>(level))
        m_settings.setFormatting(*value);
}

QString OnboardingAnswers::coachDisplay() const { return toWire(m_settings.coachDisplay()); }

void OnboardingAnswers::setCoachDisplay(const QString& display)
{
    if (const auto value = fromWire<CoachDisplay>(display))
        m_settings.setCoachDisplay(*value);
}

QString OnboardingAnswers::firstName() const
{
    return SessionUser::firstName(m_links.displayName ? m_links.displayName() : std::nullopt).value_or(QString());
}

QStringList OnboardingAnswers::languagePicks() const
{
    if (const auto& answered = m_settings.onboardingProfile().languages)
        return OnboardingLanguages::picks(answered);
    // A run's own seed is no pick of the person's: the languages as the run found them count.
    QStringList before;
    for (const QString& code : m_flow.languagesBeforeRun().value_or(m_settings.preferredLanguages()))
        before << OnboardingLanguages::dictationCode(code);
    return OnboardingLanguages::picks(before);
}

QString OnboardingAnswers::keySubtitle() const
{
    const PracticeLanguage language = practiceLanguage();
    if (language.translate && language.code)
        return localized("onboarding.key.subtitleTranslate %@", SpokenLanguages::item(*language.code).name);
    return localized("onboarding.key.subtitle");
}

std::optional<QString> OnboardingAnswers::translateLanguage() const
{
    const QStringList system = m_links.systemLanguages ? m_links.systemLanguages() : QStringList();
    return OnboardingLanguages::translateLanguage(m_settings.onboardingProfile().languages, system);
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
    const auto& profile = m_settings.onboardingProfile().languages;
    const auto code = translateLanguage();
    return {m_flow.wantsTranslation() && !OnboardingLanguages::namedOnlyEnglish(profile), code,
            Onboarding::languageName(code)};
}

QStringList OnboardingAnswers::pickedAutonyms() const
{
    QStringList names;
    for (const QString& code : languagePicks().mid(0, 3))
        names << SpokenLanguages::item(code).shortAutonym();
    return names;
}

void OnboardingAnswers::toggleLanguage(const QString& code)
{
    storePicks(OnboardingLanguages::toggle(code, languagePicks()));
}

void OnboardingAnswers::answerLanguages()
{
    storePicks(OnboardingLanguages::stored(languagePicks()));
    const auto spoken = OnboardingLanguages::spokenLanguages(m_settings.onboardingProfile().languages,
                                                             DictationLanguage::catalogue());
    if (spoken && *spoken != m_settings.preferredLanguages())
        m_settings.setPreferredLanguages(*spoken);
    m_flow.advance();
}

QString OnboardingAnswers::formattingExample() const { return formattingExample(m_settings.formatting()); }

QString OnboardingAnswers::formattingExample(FormattingLevel level)
{
    switch (level) {
    case FormattingLevel::light: return localized("onboarding.format.light");
    case FormattingLevel::medium: return localized("onboarding.format.medium");
    case FormattingLevel::high: return localized("onboarding.format.high");
    case FormattingLevel::off: break;
    }
    return localized("onboarding.format.raw");
}

void OnboardingAnswers::accountChanged() { Q_EMIT firstNameChanged(); }

void OnboardingAnswers::storePicks(const QStringList& languages)
{
    OnboardingProfile profile = m_settings.onboardingProfile();
    profile.languages = languages;
    m_settings.setOnboardingProfile(profile);
}

} // namespace vq
