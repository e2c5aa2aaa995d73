#pragma once

#include "core/Decoding.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace vq {

struct TipNow;
enum class ProTipID;

// The pro-tip policy's memory: what was retired, dismissed and shown, and when. Ids are kept as
// text, so an id this version does not know is written back unchanged.
struct TipLedger {
    // What became of a shown tip.
    enum class Outcome {
        shown,
        dismissed, // the person chose not now
        acted // the person followed it
    };

    QSet<QString> retired;
    QMap<QString, qint64> dismissals;
    QMap<QString, qint64> showings;
    QMap<QString, QStringList> shownDays;
    std::optional<double> lastShownAt; // seconds since 1970
    QStringList ambientDays;

    bool operator==(const TipLedger&) const = default;

    static const TipLedger& empty();

    // The ledger after `outcome` of tip `id` at `now`. A second dismissal, acting, a third
    // budgeted showing or the first showing of an exempt tip retires it. A budgeted showing is
    // entered under today's day and as the last showing; the seven latest days are kept, and the
    // seven latest days with an ambient tip, sorted.
    TipLedger applying(Outcome outcome, ProTipID id, const TipNow& now) const;

    // One JSON object; "retired" sorted, "lastShownAt" left out when there is none. Nothing when
    // the ledger cannot be encoded (a last showing that is not a finite number).
    std::optional<QByteArray> toJson() const;
    // Lenient key by key (a missing or mistyped key gives that field's empty value); fails only
    // when the value is not a JSON object.
    static Decoded<TipLedger> fromJson(const QJsonValue& json);
};

} // namespace vq
