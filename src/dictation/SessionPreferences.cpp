#include "dictation/SessionPreferences.h"

#include "coach/TipLedger.h"
#include "settings/Settings.h"

#include <QObject>

namespace vq {

SessionPreferences SessionPreferences::of(const Settings& settings)
{
    SessionPreferences preferences;
    HotkeyBindings& bindings = preferences.bindings;
    bindings.dictate = settings.dictation();
    bindings.pasteAgain = settings.pasteAgain();
    bindings.handsFree = settings.handsFree();
    bindings.toggleTranslate = settings.toggleTranslate();
    bindings.proofread = settings.proofread();
    const std::pair<TransformKind, const QList<Shortcut>&> transforms[] = {
        {TransformKind::polish, settings.polish()},
        {TransformKind::prompt, settings.promptTransform()},
        {TransformKind::nativize, settings.nativize()},
    };
    for (const auto& [kind, list] : transforms)
        if (!list.isEmpty())
            bindings.transforms.emplace(kind, list);
    preferences.formatting = settings.formatting();
    preferences.styles = settings.styles();
    preferences.contextAccuracy = settings.contextAccuracy();
    preferences.countSelectedWords = settings.showTips() &&
        !settings.tipLedger().retired.contains(QStringLiteral("transformsAfterSelection"));
    preferences.duckOtherAudio = settings.duckOtherAudio();
    preferences.preferredLanguages = settings.preferredLanguages();
    preferences.translateEnabled = settings.translateEnabled();
    return preferences;
}

SessionPreferences::Feed SessionPreferences::feed(Settings& settings)
{
    Feed feed;
    Settings* from = &settings;
    feed.now = [from] { return of(*from); };
    feed.follow = [from](QObject* context, std::function<void(SessionPreferences)> changed) {
        auto again = [from, changed] { changed(of(*from)); };
        // The preferences a take reads are fresh as soon as they are stored.
        QObject::connect(from, &Settings::shortcutsChanged, context, again);
        QObject::connect(from, &Settings::formattingChanged, context, again);
        QObject::connect(from, &Settings::stylesChanged, context, again);
        QObject::connect(from, &Settings::showTipsChanged, context, again);
        QObject::connect(from, &Settings::tipLedgerChanged, context, again);
        QObject::connect(from, &Settings::contextAccuracyChanged, context, again);
        QObject::connect(from, &Settings::duckOtherAudioChanged, context, again);
        QObject::connect(from, &Settings::preferredLanguagesChanged, context, again);
        QObject::connect(from, &Settings::translateEnabledChanged, context, again);
        // Any other change reads them again too (the shortcuts are handed to the tap again);
        // settings announce a change before storing it, so the queued read sees the stored value.
        QObject::connect(from, &Settings::willChange, context, again, Qt::QueuedConnection);
    };
    feed.setTranslateEnabled = [from](bool on) { from->setTranslateEnabled(on); };
    return feed;
}

} // namespace vq
