// The coach's and the learning pages' answers as the client reads them, one chosen by the first
// byte: a coaching (first answer, re-check and poll), a follow-up, a score, the sidebar, the
// overview, the habits and one habit's detail, the scores, and the proofread and transform
// answers.

#include "AnswerChecks.h"
#include "FuzzSupport.h"
#include "coach/CoachApi.h"
#include "coach/CoachResult.h"
#include "coach/CoachStream.h"
#include "coach/LearningOverview.h"
#include "coach/LearningReport.h"
#include "coach/LearningSidebarPayload.h"
#include "coach/ProofreadResult.h"
#include "coach/ScoresResponse.h"
#include "transforms/TransformResult.h"

using namespace vq;

namespace {

void poll(const QByteArray& body)
{
    const ServiceResult<CoachApi::Poll> value = CoachApi::decodePoll(body);
    if (!value)
        return;
    if (const CoachResult* result = std::get_if<CoachResult>(&*value))
        fuzz::expectRoundTrip(*result);
    else if (const CoachSnapshot* snapshot = std::get_if<CoachSnapshot>(&*value)) {
        fuzz::expectRoundTrip(snapshot->cursor);
        if (snapshot->lead)
            fuzz::expectRoundTrip(*snapshot->lead);
        for (const CoachAside& aside : snapshot->also)
            fuzz::expectRoundTrip(aside);
        if (snapshot->final)
            fuzz::expectRoundTrip(*snapshot->final);
        (void)CoachStreamState::reduce(CoachStreamState{}, *snapshot);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Choice in = fuzz::choose(data, size, 11);
    switch (in.which) {
    case 0: fuzz::answer<CoachResult>(in.body); break;
    case 1: poll(in.body); break;
    case 2: (void)ServerClient::decodeMember<QString>(in.body, "answer", "a follow-up answer"); break;
    case 3: fuzz::optionalText(in.body, "scoreId", "a score's answer"); break;
    case 4: fuzz::answer<LearningSidebarPayload>(in.body); break;
    case 5: fuzz::answer<LearningOverview>(in.body); break;
    case 6: fuzz::answer<SkillsList>(in.body); break;
    case 7: fuzz::answer<SkillDetailPayload>(in.body); break;
    case 8: fuzz::answer<ScoresResponse>(in.body); break;
    case 9: fuzz::answer<ProofreadResult>(in.body); break;
    case 10: fuzz::answer<TransformResult>(in.body); break;
    }
    return 0;
}
