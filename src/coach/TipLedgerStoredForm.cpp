/*
 * Keeps the ledger under a defaults key as JSON bytes; reading gives the caller's fallback when
 * the row is absent or does not decode.
 */
#include "coach/TipLedgerStoredForm.h"

#include "core/Decoding.h"

namespace vq {

TipLedger StoredForm<TipLedger>::read(const Defaults& defaults, const QString& key, const TipLedger& fallback)
{
    const auto data = defaults.data(key);
    return data ? Json::parseAs<TipLedger>(*data).valueOr(fallback) : fallback;
}

std::optional<QString> StoredForm<TipLedger>::write(Defaults& defaults, const QString& key, const TipLedger& value)
{
    return storedform::writeData(defaults, key, value.toJson(),
                                 QStringLiteral("the last showing is not a finite number"));
}

} // namespace vq
