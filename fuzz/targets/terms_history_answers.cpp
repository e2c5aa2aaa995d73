// The dictionary's, the history's and the reports' answers as the client reads them, one chosen by
// the first byte: the term lists, an added term, a changed term, the learned terms, the account's
// totals, and a filed debug report's number.

#include "FuzzSupport.h"
#include "dictionary/DictionaryTerms.h"
#include "history/HistoryApi.h"
#include "service/ServerClient.h"

using namespace vq;

namespace {

template <class T>
void answer(const QByteArray& body)
{
    const ServiceResult<T> value = ServerClient::decodeAnswer<T>(body);
    if constexpr (Json::JsonEncodable<T>) {
        if (value)
            fuzz::expectRoundTrip(*value);
    }
}

template <class T>
void member(const QByteArray& body, const char* key)
{
    const ServiceResult<T> value = ServerClient::decodeMember<T>(body, key, "an answer");
    if constexpr (Json::JsonEncodable<T>) {
        if (value)
            fuzz::expectRoundTrip(*value);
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
    const fuzz::Choice in = fuzz::choose(data, size, 6);
    switch (in.which) {
    case 0: answer<DictionaryPayload>(in.body); break;
    case 1: answer<AddedTerm>(in.body); break;
    case 2: member<DictionaryEntry>(in.body, "term"); break;
    case 3: member<QStringList>(in.body, "terms"); break;
    case 4: answer<HistoryApi::Stats>(in.body); break;
    case 5: member<qint64>(in.body, "seq"); break;
    }
    return 0;
}
