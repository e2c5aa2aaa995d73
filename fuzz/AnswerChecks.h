#pragma once

// A service answer read as the client reads it, and, where the value has an encoder, checked to
// survive being encoded and read again.

#include "FuzzSupport.h"
#include "service/ServerClient.h"

namespace vq::fuzz {

template <class T>
void checkDecoded(const ServiceResult<T>& value)
{
    if constexpr (Json::JsonEncodable<T>) {
        if (value)
            expectRoundTrip(*value);
    }
}

// A whole answer body decoded as T.
template <class T>
void answer(const QByteArray& body)
{
    checkDecoded(ServerClient::decodeAnswer<T>(body));
}

// One member of an answer's object decoded as T.
template <class T>
void member(const QByteArray& body, const char* key, const char* what = "an answer")
{
    checkDecoded(ServerClient::decodeMember<T>(body, key, what));
}

// An answer whose one optional text member is all the client reads of it.
inline void optionalText(const QByteArray& body, const char* key, const char* what)
{
    const Decoded<QJsonValue> json = Json::parse(body);
    if (!json)
        return;
    Json::ObjectReader read(*json, what);
    (void)read.optional<QString>(key);
}

} // namespace vq::fuzz
