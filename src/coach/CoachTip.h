#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace vq {

// The kind of a coach finding; the raw value is the case name.
enum class CoachTipKind { vocabulary, phrasing, meaning, grammar, gap };

// The compact form the service proposes for showing a finding.
enum class BriefForm { inlined, say, swap }; // "inline", "say", "swap"

// One finding about what the speaker said.
struct CoachTip {
    CoachTipKind kind = CoachTipKind::vocabulary;
    int score = 3; // 1...5
    QString before;
    QString after;
    QString headline;
    QString explanation;
    QStringList alternatives;
    std::optional<BriefForm> form;
    std::optional<QString> target;

    friend bool operator==(const CoachTip&, const CoachTip&) = default;
};

// A further finding shown with the lead one.
struct CoachAside {
    CoachTipKind kind = CoachTipKind::vocabulary;
    int score = 3;
    QString before;
    QString after;
    std::optional<QString> headline;
    std::optional<QString> explanation;
    std::optional<BriefForm> form;
    std::optional<QString> target;

    friend bool operator==(const CoachAside&, const CoachAside&) = default;
};

// What to try saying in English next time.
struct TryNext {
    QString said;
    QString english;
    std::optional<QString> role;

    friend bool operator==(const TryNext&, const TryNext&) = default;
};

// A word said in another language for want of the English one.
struct GapWord {
    QString said;
    QString english;

    friend bool operator==(const GapWord&, const GapWord&) = default;
};

// One turn of the follow-up chat, identified by its id.
struct CoachChatTurn {
    enum class Role { user, assistant };

    QUuid id;
    Role role = Role::user;
    QString content;
    bool pending = false;

    friend bool operator==(const CoachChatTurn&, const CoachChatTurn&) = default;
};

} // namespace vq
