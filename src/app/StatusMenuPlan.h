#pragma once

#include "audio/MicrophoneSelection.h"
#include "hotkeys/Shortcut.h"
#include "navigation/Transform.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace vq {

class KeyLayout;

// What the status menu shows, as plain values: the facts read when the menu is about to open go
// in, the rows of the menu come out. Nothing here touches a menu or a neighbour.
class StatusMenuPlan {
public:
    // What stops dictation, in priority order: the first that holds is the one shown.
    enum class Problem {
        updatePaused,
        signedOut,
        consent,
        accessibility,
        microphone
    };

    // What an item does when chosen.
    struct Command {
        enum class Kind {
            none,
            updateNow, // the update policy's "update now" (the fix of updatePaused, and the update item)
            signIn,
            askConsent,
            promptAccessibility,
            openSoundSettings,
            handsFree,
            pasteLast,
            translate,
            transform,
            showFloatingBar,
            openHome,
            openHistory,
            chooseMicrophone,
            openSettings,
            walkthrough,
            feedback,
            reset,
            quit
        };
        Kind kind = Kind::none;
        Transform transform = Transform::proofread; // transform
        std::optional<QString> microphone; // chooseMicrophone: none follows the system default
        bool operator==(const Command&) const = default;
    };

    struct Entry {
        enum class Kind {
            action, // does something when chosen
            text, // shows text only (greyed)
            submenu,
            separator
        };
        Kind kind = Kind::separator;
        QString title;
        QString symbol;
        QKeySequence keys; // shown beside the title; empty for none
        bool enabled = true;
        std::optional<bool> checked; // set: a choice, ticked when true
        QString toolTip;
        Command command;
        QList<Entry> children; // submenu
    };

    // The settings' shortcut lists, one per gesture (ShortcutSettings::kShortcutLists).
    static constexpr int kShortcutLists = 8;

    // Everything the menu depends on, read each time it is about to open.
    struct Facts {
        bool updateOwed = false; // a required update waits for the person
        bool hasUpdatePolicy = false; // the update item is shown
        bool updateReady = false; // a staged update is ready to install
        bool signedIn = false;
        bool aiConsented = false;
        bool accessibilityGranted = true;
        bool microphoneBlocked = false;
        bool handsFreeRecording = false;
        bool hasLatestTranscript = false;
        QStringList spokenLanguages;
        bool translateEnabled = false;
        bool barHidden = false; // the floating bar is hidden for a while
        std::array<QList<Shortcut>, kShortcutLists> shortcuts; // by ShortcutSettings::ShortcutList
        std::optional<AudioDevice> systemDefaultMic;
        QList<MicrophoneSelection::MenuRow> micRows;
        std::optional<QString> tickedMic;
        std::optional<QString> missingFavourite; // a chosen favourite is missing: its name
        QString version;
    };

    static std::optional<Problem> currentProblem(const Facts& facts);
    // The status line of a problem, in the interface language.
    static QString title(Problem problem);
    static Entry fixItem(Problem problem);

    // The whole menu, top to bottom.
    static QList<Entry> entries(const Facts& facts, const KeyLayout& layout);

    // The keys shown beside an item bound to a gesture: the first shortcut of its list when that
    // is a key with modifiers and its label is Space or one character; else none.
    static QKeySequence showKey(const QList<Shortcut>& shortcuts, const KeyLayout& layout);

private:
    static Entry handsFreeItem(const Facts& facts, const KeyLayout& layout);
    static Entry pasteItem(const Facts& facts, const KeyLayout& layout);
    static Entry translateItem(const Facts& facts, const KeyLayout& layout);
    static Entry transformItem(const Facts& facts, const KeyLayout& layout);
    static Entry microphoneItem(const Facts& facts);
    static Entry helpItem(const Facts& facts);
};

} // namespace vq
