#pragma once

#include "core/Shared.h"
#include "core/SystemLog.h"
#include "fakes/FixedTextMeasure.h"
#include "kit/TextMeasure.h"
#include "pill/PillState.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"
#include "support/TestTexts.h"

#include <memory>

namespace vq::test {

// A pill model on the manual clock, fixed text metrics and known texts, with a recorded log.
class PillTest : public ClockTest {
protected:
    std::shared_ptr<FixedTextMeasure> metrics = std::make_shared<FixedTextMeasure>();
    ScopedShared<TextMeasure> measure{metrics};
    std::shared_ptr<RecordingSystemLog> log = std::make_shared<RecordingSystemLog>();
    ScopedShared<SystemLog> systemLog{log};
    TestTexts texts{{
        {QStringLiteral("pill.status.transcribing"), QStringLiteral("Transcribing")},
        {QStringLiteral("pill.status.coaching"), QStringLiteral("Coaching")},
        {QStringLiteral("pill.status.retrying %lld %lld"), QStringLiteral("Retrying %lld of %lld")},
    }};
    PillState pill;
};

} // namespace vq::test
