#include "coach/ProofreadResult.h"

#include "core/Encoding.h"

namespace vq {

Decoded<ProofreadResult> ProofreadResult::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a proofreading answer");
    ProofreadResult result;
    result.language = read.optional<QString>("language").value_or(QStringLiteral("en"));
    result.corrected = read.optional<QString>("corrected");
    result.tip = read.optional<CoachTip>("tip");
    result.also = read.optional<QList<CoachAside>>("also").value_or(QList<CoachAside>());
    result.clean = read.optional<bool>("clean").value_or(false);
    return read.finish(std::move(result));
}

QJsonObject ProofreadResult::toJson() const
{
    Json::ObjectWriter write;
    write.required("language", language);
    write.optional("corrected", corrected);
    write.optional("tip", tip);
    write.required("also", also);
    write.required("clean", clean);
    return write.finish();
}

} // namespace vq
