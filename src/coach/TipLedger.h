#pragma once

#include "core/Decoding.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace vq {

// The pro-tip policy's memory: what was retired, dismissed and shown, and when. Only the value
// and its JSON form are here; the policy that writes it comes with the coaching engine.
struct TipLedger {
    QSet<QString> retired;
    QMap<QString, qint64> dismissals;
    QMap<QString, qint64> showings;
    QMap<QString, QStringList> shownDays;
    std::optional<double> lastShownAt; // seconds since 1970
    QStringList ambientDays;

    bool operator==(const TipLedger&) const = default;

    static const TipLedger& empty();

    // One JSON object; "retired" sorted, "lastShownAt" left out when there is none. Nothing when
    // the ledger cannot be encoded (a last showing that is not a finite number).
    std::optional<QByteArray> toJson() const;
    // Lenient key by key (a missing or mistyped key gives that field's empty value); fails only
    // when the value is not a JSON object.
    static Decoded<TipLedger> fromJson(const QJsonValue& json);
};

} // namespace vq
