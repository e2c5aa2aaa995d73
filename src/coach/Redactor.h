#pragma once

#include "platform/TextDetectors.h"

#include <QString>

#include <optional>

namespace vq {

// Personal details taken out of a take's text before it is sent for scoring: names become
// "[name]", postal addresses "[address]", e-mail addresses "[email]", other links "[link]", and
// phone numbers and runs of four or more digits "[number]". Only the scoring request uses it; the
// text pasted, kept and coached is never redacted.
namespace Redactor {

// The redacted text; none when a detector cannot run here, so that nothing is sent half-redacted.
// The empty text comes back as it is without asking any detector.
std::optional<QString> redact(const QString& text, const TextDetectors& detectors);

} // namespace Redactor

} // namespace vq
