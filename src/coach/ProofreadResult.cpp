/*
 * Reads and writes a proofreading answer through one table of fields, so both directions use the
 * same keys.
 */
#include "coach/ProofreadResult.h"

#include "core/JsonFields.h"

namespace vq {

namespace {

// A defaulted field keeps the struct's own initial value when its key is missing: without
// "language" the answer says "en".
constexpr auto kProofreadResultFields = Json::fields<ProofreadResult>(
    "a proofreading answer", Json::defaulted("language", &ProofreadResult::language),
    Json::optional("corrected", &ProofreadResult::corrected), Json::optional("tip", &ProofreadResult::tip),
    Json::defaulted("also", &ProofreadResult::also), Json::defaulted("clean", &ProofreadResult::clean));

} // namespace

Decoded<ProofreadResult> ProofreadResult::fromJson(const QJsonValue& value)
{
    return kProofreadResultFields.read(value);
}

QJsonObject ProofreadResult::toJson() const { return kProofreadResultFields.write(*this); }

} // namespace vq
