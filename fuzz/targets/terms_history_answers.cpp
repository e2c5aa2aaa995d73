// The dictionary's, the history's and the reports' answers as the client reads them, one chosen by
// the first byte: the term lists, an added term, a changed term, the learned terms, the account's
// totals, and a filed debug report's number.

#include "AnswerChecks.h"
#include "FuzzSupport.h"
#include "dictionary/DictionaryTerms.h"
#include "history/HistoryApi.h"

using namespace vq;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Choice in = fuzz::choose(data, size, 6);
    switch (in.which) {
    case 0: fuzz::answer<DictionaryPayload>(in.body); break;
    case 1: fuzz::answer<AddedTerm>(in.body); break;
    case 2: fuzz::member<DictionaryEntry>(in.body, "term"); break;
    case 3: fuzz::member<QStringList>(in.body, "terms"); break;
    case 4: fuzz::answer<HistoryApi::Stats>(in.body); break;
    case 5: fuzz::member<qint64>(in.body, "seq"); break;
    }
    return 0;
}
