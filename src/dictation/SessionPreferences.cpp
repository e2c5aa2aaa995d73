/*
 * Gathers the preferences of several settings objects into one value and offers reading, following
 * and changing them as three functions. of() takes a full snapshot, and feed() wraps it so that
 * each watched change produces a new one. The functions copy the Sources struct, but its members
 * are references, so the settings objects must outlive any use of the feed.
 */
#include "dictation/SessionPreferences.h"

#include "audio/MicrophoneSettings.h"
#include "coach/CoachSettings.h"
#include "coach/TipLedger.h"
#include "dictionary/LearningSettings.h"
#include "hotkeys/ShortcutSettings.h"
#include "style/StyleSettings.h"

#include <QObject>

namespace vq {

SessionPreferences SessionPreferences::of(const Sources& from)
{
    SessionPreferences preferences;
    HotkeyBindings& bindings = preferences.bindings;
    bindings.dictate = from.shortcuts.dictation();
    bindings.pasteAgain = from.shortcuts.pasteAgain();
    bindings.handsFree = from.shortcuts.handsFree();
    bindings.toggleTranslate = from.shortcuts.toggleTranslate();
    bindings.proofread = from.shortcuts.proofread();
    const std::pair<TransformKind, const QList<Shortcut>&> transforms[] = {
        {TransformKind::polish, from.shortcuts.polish()},
        {TransformKind::prompt, from.shortcuts.promptTransform()},
        {TransformKind::nativize, from.shortcuts.nativize()},
    };
    // A transform without shortcuts gets no entry: if only polish has some, the map holds one key.
    for (const auto& [kind, list] : transforms)
        if (!list.isEmpty())
            bindings.transforms.emplace(kind, list);
    preferences.formatting = from.style.formatting();
    preferences.styles = from.style.styles();
    preferences.contextAccuracy = from.learning.contextAccuracy();
    preferences.countSelectedWords = from.coach.showTips() &&
        !from.coach.tipLedger().retired.contains(QStringLiteral("transformsAfterSelection"));
    preferences.duckOtherAudio = from.microphones.duckOtherAudio();
    preferences.preferredLanguages = from.style.preferredLanguages();
    preferences.translateEnabled = from.style.translateEnabled();
    return preferences;
}

SessionPreferences::Feed SessionPreferences::feed(const Sources& from)
{
    Feed feed;
    // Captured by value, since `from` may be a temporary made by Sources::of() and the functions
    // outlive this call.
    feed.now = [from] { return of(from); };
    // Following hands over nothing at first; the starting values come from now().
    feed.follow = [from](QObject* context, std::function<void(SessionPreferences)> changed) {
        // Rereads every source instead of patching one field. A change announced by both its own
        // signal and the store calls `changed` twice, so the callback must accept equal values in
        // a row.
        auto again = [from, changed] { changed(of(from)); };
        // The preferences a take reads are fresh as soon as they are stored.
        QObject::connect(&from.shortcuts, &ShortcutSettings::shortcutsChanged, context, again);
        QObject::connect(&from.style, &StyleSettings::formattingChanged, context, again);
        QObject::connect(&from.style, &StyleSettings::stylesChanged, context, again);
        QObject::connect(&from.coach, &CoachSettings::showTipsChanged, context, again);
        QObject::connect(&from.coach, &CoachSettings::tipLedgerChanged, context, again);
        QObject::connect(&from.learning, &LearningSettings::contextAccuracyChanged, context, again);
        QObject::connect(&from.microphones, &MicrophoneSettings::duckOtherAudioChanged, context, again);
        QObject::connect(&from.style, &StyleSettings::preferredLanguagesChanged, context, again);
        QObject::connect(&from.style, &StyleSettings::translateEnabledChanged, context, again);
        // Any other change reads them again too (the shortcuts are handed to the tap again);
        // settings announce a change before storing it, so the queued read sees the stored value.
        QObject::connect(&from.store, &PreferenceStore::willChange, context, again, Qt::QueuedConnection);
    };
    // Writes to the style settings only; snapshots already handed out keep their old value.
    feed.setTranslateEnabled = [from](bool on) { from.style.setTranslateEnabled(on); };
    return feed;
}

} // namespace vq
