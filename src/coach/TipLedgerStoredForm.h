#pragma once

#include "coach/TipLedger.h"
#include "core/DefaultsRow.h"

namespace vq {

// The tips' ledger: JSON data, as TipLedger encodes it; a ledger that cannot be encoded (a last
// showing that is not a finite number) is not written.
template <>
struct StoredForm<TipLedger> {
    static TipLedger read(const Defaults& defaults, const QString& key, const TipLedger& fallback);
    static std::optional<QString> write(Defaults& defaults, const QString& key, const TipLedger& value);
};

} // namespace vq
