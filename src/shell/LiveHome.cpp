/*
 * Builds the models behind the home page and the history list and connects them to the stores and
 * settings they show. installHome() makes them in order of need: the list takes the retry and the
 * preview, and the home model takes the list and the first steps. The links read the current
 * values whenever they are called, while the signals tell a model when to read again.
 * followSession() and followTakes() add connections to the session store and the pill; they have
 * to come after installHome(), because without its models they do nothing.
 */
#include "shell/LiveHome.h"

#include "account/AIConsent.h"
#include "account/SessionStore.h"
#include "coach/CoachData.h"
#include "coach/CoachSettings.h"
#include "coach/pages/LevelCopy.h"
#include "core/Clock.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "delivery/RetryTranscription.h"
#include "history/AudioPreview.h"
#include "history/HistoryList.h"
#include "history/HistoryRetry.h"
#include "history/HistoryStore.h"
#include "home/GetStarted.h"
#include "home/HomeModel.h"
#include "hotkeys/Shortcut.h"
#include "hotkeys/ShortcutSettings.h"
#include "onboarding/OnboardingAfter.h"
#include "pill/PillState.h"
#include "pill/sheets/TranslateWording.h"
#include "platform/AudioPlayer.h"
#include "platform/KeyLayout.h"
#include "platform/Pasteboard.h"
#include "service/ServerClient.h"
#include "settings/Settings.h"
#include "style/DictationLanguage.h"
#include "style/StyleSettings.h"
#include "window/MainWindowController.h"
#include "window/MainWindowModel.h"

namespace vq::LiveHome {

namespace {

HistoryRetry::Links retryLinks()
{
    HistoryRetry::Links links;
    links.transcribe = [](QByteArray wav, std::optional<QString> appId, CancelToken token) {
        // A retry goes out with the settings as they are now, not as they were when the recording
        // was made; of the original circumstances only the application id is passed in.
        const StyleSettings& style = Settings::shared().style();
        RetryTranscription::Preferences now;
        now.format = style.formatting();
        now.translate = style.translateEnabled();
        now.styles = style.styles();
        now.styleApps = style.styleApps();
        now.languages = style.preferredLanguages();
        // Made before `now` is moved into the call below, because it reads now.styleApps.
        DictationMeta meta = DictationMeta::retrying(appId, now.styleApps);
        return RetryTranscription::transcribe(ServerClient::shared(), std::move(wav), std::move(meta), std::move(now),
                                              std::move(token));
    };
    links.keepAudio = [] { return Settings::shared().keepAudio(); };
    return links;
}

HistoryList::Links listLinks()
{
    HistoryList::Links links;
    links.keepAudio = [] { return Settings::shared().keepAudio(); };
    links.setKeepAudio = [](bool on) { Settings::shared().setKeepAudio(on); };
    // Worked out on each call. installHome() connects the shortcut and language signals to the
    // list's settingsDidChange, so that it learns when this text or the translate badge may
    // differ.
    links.dictationKeys = [] {
        return Shortcut::displayString(Settings::shared().hotkeys().dictation(), KeyLayout::shared());
    };
    links.translateBadge = [] {
        return TranslateWording::badge(SpokenLanguages::other(Settings::shared().style().preferredLanguages()));
    };
    links.copyText = [](const QString& text) { Pasteboard::shared().setText(text); };
    links.openAccountSettings = [] { MainWindowModel::shared().openSettings(SettingsSection::account); };
    links.showSuggestionsCard = [](const QUuid& id) { MainWindowModel::shared().showSuggestionsCard(id); };
    return links;
}

HomeModel::Links homeLinks()
{
    HomeModel::Links links;
    // While no session store is installed, this and the next link answer false, the same as for a
    // person who is signed out.
    links.signedIn = [] {
        const auto store = Shared<SessionStore>::find();
        return store && store->isSignedIn();
    };
    links.aiConsented = [] {
        const auto store = Shared<SessionStore>::find();
        return store && store->aiConsented();
    };
    links.displayName = []() -> std::optional<QString> {
        const auto store = Shared<SessionStore>::find();
        // A missing store and a store without a user both give no name, so the page needs to
        // handle one case only.
        if (!store || !store->state().user())
            return std::nullopt;
        return store->state().user()->displayName;
    };
    links.askConsent = [] {
        if (const auto consent = Shared<AIConsent>::find())
            consent->ask();
    };
    links.openAccountSettings = [] { MainWindowModel::shared().openSettings(SettingsSection::account); };
    // The tab is set before the page is shown, so the coach page comes up on the levels and not on
    // the tab last used; openTips does the same.
    links.openLevels = [] {
        MainWindowModel::shared().setCoachTab(CoachTab::levels);
        MainWindowController::shared().show(MainTab::coach);
    };
    links.openTips = [] {
        MainWindowModel::shared().setCoachTab(CoachTab::tips);
        MainWindowController::shared().show(MainTab::coach);
    };
    links.openHome = [] { MainWindowController::shared().show(MainTab::home); };
    links.openShortcuts = [] { MainWindowModel::shared().openSettings(SettingsSection::shortcuts); };
    readCoach(links, CoachData::shared());
    // Without an installed OnboardingAfter the question is not raised again. Otherwise it decides
    // from the history entries and the coaching setting as they are at the call.
    links.shouldReask = [] {
        const auto after = Shared<OnboardingAfter>::find();
        return after && after->shouldReask(HistoryStore::shared().entries(), Settings::shared().coach().coaching());
    };
    return links;
}

} // namespace

// Fills the four coach links and leaves the others as they were. Three of them capture `coach` by
// reference, so it has to outlive the links; bandName needs only the band it is given.
void readCoach(HomeModel::Links& links, CoachData& coach)
{
    links.band = [&coach] { return coach.band(); };
    links.startBand = [&coach]() -> std::optional<QString> {
        const std::optional<CoachData::Start> start = coach.startBand();
        // Takes just the band from the start record. No start stays an empty optional, which is
        // different from a start whose band is an empty string.
        return start ? std::optional(start->band) : std::nullopt;
    };
    links.bandName = [](const QString& band) { return LevelCopy::name(band); };
    links.refreshCoachIfStale = [&coach] { coach.startRefreshIfStale(); };
}

void installHome()
{
    HistoryStore& history = HistoryStore::shared();
    Settings& settings = Settings::shared();

    auto preview = std::make_shared<AudioPreview>(AudioPlayer::shared());
    Shared<AudioPreview>::install(preview);
    auto retry = std::make_shared<HistoryRetry>(history, retryLinks());
    Shared<HistoryRetry>::install(retry);
    // Holds on to the retry and the preview by reference, so both have to be made earlier and end
    // later. Installing them first gives that order, as shared instances end with the last one
    // made first.
    auto list = std::make_shared<HistoryList>(history, *retry, *preview, listLinks(), Clock::shared());
    Shared<HistoryList>::install(list);
    QObject::connect(&settings, &Settings::keepAudioChanged, list.get(), &HistoryList::settingsDidChange);
    QObject::connect(&settings.hotkeys(), &ShortcutSettings::shortcutsChanged, list.get(),
                     &HistoryList::settingsDidChange);
    QObject::connect(&settings.style(), &StyleSettings::preferredLanguagesChanged, list.get(),
                     &HistoryList::settingsDidChange);

    // Given the present total because the signal connected below reports later changes only;
    // dictations already in the history would otherwise go unnoticed until the next one.
    auto steps = std::make_shared<GetStarted>(Defaults::shared(), history.totals().dictations);
    Shared<GetStarted>::install(steps);
    // The first take of the account marks dictating done.
    QObject::connect(&history, &HistoryStore::totalsChanged, steps.get(),
                     [&history, s = steps.get()] { s->noteDictations(history.totals().dictations); });

    auto home = std::make_shared<HomeModel>(history, *list, *steps, homeLinks(), Clock::shared());
    // The coach re-ask card follows its answers and the coaching setting.
    QObject::connect(&settings.coach(), &CoachSettings::coachingChanged, home.get(), &HomeModel::refresh);
    // Looked up once, here: an OnboardingAfter installed later would not be connected, and the
    // home model would miss its changes.
    if (const auto after = Shared<OnboardingAfter>::find())
        QObject::connect(after.get(), &OnboardingAfter::changed, home.get(), &HomeModel::refresh);
    QObject::connect(&CoachData::shared(), &CoachData::reportChanged, home.get(), &HomeModel::refresh);
    Shared<HomeModel>::install(std::move(home));
}

// Connects the signal without refreshing at once, so a state reached earlier is picked up when the
// model next reads its links. Call it once for a store: a second call would add a second
// connection and refresh twice for each change.
void followSession(SessionStore& store)
{
    if (const auto home = Shared<HomeModel>::find())
        QObject::connect(&store, &SessionStore::stateChanged, home.get(), &HomeModel::refresh);
}

void followTakes(PillState& pill)
{
    const auto steps = Shared<GetStarted>::find();
    if (!steps)
        return;
    // The signal comes for both directions, and only switching hands-free on marks the step. A
    // pill that is already hands-free when this is connected marks nothing until it changes. The
    // steps object is the connection's context, so its plain pointer isn't used after it ends.
    QObject::connect(&pill, &PillState::isHandsFreeChanged, steps.get(), [&pill, s = steps.get()] {
        if (pill.isHandsFree())
            s->mark(GetStarted::Step::handsFree);
    });
}

} // namespace vq::LiveHome
