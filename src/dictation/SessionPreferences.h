#pragma once

#include "hotkeys/HotkeyBindings.h"
#include "style/FormattingLevel.h"
#include "style/WritingStyle.h"

#include <QStringList>

#include <functional>

class QObject;

namespace vq {

class CoachSettings;
class LearningSettings;
class MicrophoneSettings;
class PreferenceStore;
class ShortcutSettings;
class StyleSettings;

// The person's preferences a dictation session works with, read at one moment: its shortcuts,
// how takes are formatted and in which styles, whether the field's text is read for context and
// its selected words counted, whether other audio is lowered while recording, and the languages
// for the translation toggle.
struct SessionPreferences {
    HotkeyBindings bindings;
    FormattingLevel formatting = FormattingLevel::light;
    WritingStyles styles;
    bool contextAccuracy = false;
    // The words selected at a take's start are counted for the tip that follows a selection:
    // only while tips show and that tip is not retired.
    bool countSelectedWords = false;
    bool duckOtherAudio = false;
    QStringList preferredLanguages;
    bool translateEnabled = false;

    // The preference objects a session's preferences are read from, and their store.
    struct Sources {
        ShortcutSettings& shortcuts;
        StyleSettings& style;
        CoachSettings& coach;
        LearningSettings& learning;
        MicrophoneSettings& microphones;
        PreferenceStore& store;

        // The sources as the object that gathers every feature's preferences hands them out.
        template <class Gathered>
        static Sources of(Gathered& all)
        {
            return {all.hotkeys(), all.style(), all.coach(), all.learning(), all.microphones(), all.store()};
        }
    };

    static SessionPreferences of(const Sources& from);

    // Where a session's preferences come from.
    struct Feed {
        // The preferences as they are now.
        std::function<SessionPreferences()> now;
        // Hands `changed` the preferences again after every change, for as long as `context` lives.
        std::function<void(QObject* context, std::function<void(SessionPreferences)> changed)> follow;
        // Turns translation on or off: the one preference the session sets.
        std::function<void(bool on)> setTranslateEnabled;
    };
    // The feed of `from`, whose objects must outlive every session following it.
    static Feed feed(const Sources& from);
};

} // namespace vq
