#pragma once

#include "core/Decoding.h"
#include "core/WireValue.h"
#include "kit/TipTone.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace vq {

// The coaching findings of a take as the service sends them and as history entries keep them
// (one JSON object each, keys equal to the field names).

// The kind of a coach finding, as the service sends it: each kind is drawn in the tone of its
// name, so the kit's tones are the kinds.
using CoachTipKind = TipTone;

// The localised name of a kind ("coach.kind.<kind>"), for the chips and cards that show it.
QString kindLabel(CoachTipKind kind);

struct CoachAside;

// The compact form the service proposes for showing a finding.
enum class BriefForm {
    inlined,
    say,
    swap
}; // "inline", "say", "swap"

template <>
struct WireTable<BriefForm> {
    static constexpr const char* name = "brief form";
    static constexpr WireRow<BriefForm> rows[] = {
        {BriefForm::inlined, "inline"}, {BriefForm::say, "say"}, {BriefForm::swap, "swap"}};
};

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

    // The lead finding made of a further one: its headline and explanation, or empty texts,
    // and no alternatives.
    static CoachTip promoting(const CoachAside& aside);
    // The finding's identity, the same as an aside's with this kind, before and after.
    QString id() const;

    // kind, before, after, headline and explanation are required; a missing score is 3 and any
    // score is kept within 1 to 5; a missing alternatives list is empty; an unknown form or a
    // target that is not a string is absent.
    static Decoded<CoachTip> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
};

// A further finding shown with the lead one: no alternatives, headline and explanation optional.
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

    // The aside's identity: "<kind>|<before>|<after>". Two asides with the same kind, before and
    // after are the same finding whatever else differs.
    QString id() const;

    static Decoded<CoachAside> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
};

// What to try saying in English next time, kept with a translated take.
struct TryNext {
    QString said;
    QString english;
    std::optional<QString> role;

    friend bool operator==(const TryNext&, const TryNext&) = default;

    static Decoded<TryNext> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
};

// A word said in another language for want of the English one.
struct GapWord {
    QString said;
    QString english;

    friend bool operator==(const GapWord&, const GapWord&) = default;
};

// Hashes feed every field in order; an optional as a presence flag and its value, a list as its
// count and its elements.
size_t qHash(const CoachTip& tip, size_t seed = 0) noexcept;
size_t qHash(const CoachAside& aside, size_t seed = 0) noexcept;
size_t qHash(const TryNext& next, size_t seed = 0) noexcept;
size_t qHash(const GapWord& word, size_t seed = 0) noexcept;

// One turn of the follow-up chat, identified by its id.
struct CoachChatTurn {
    enum class Role {
        user,
        assistant
    };

    QUuid id;
    Role role = Role::user;
    QString content;
    bool pending = false;

    friend bool operator==(const CoachChatTurn&, const CoachChatTurn&) = default;
};

} // namespace vq
