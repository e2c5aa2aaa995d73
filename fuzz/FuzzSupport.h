#pragma once

// What every fuzz target shares: a process set up like a quiet application in folders of its
// own, the input split into a choice and a body, and the check that a decoded value survives
// being encoded and decoded again.

#include "core/Decoding.h"
#include "core/Encoding.h"
#include "core/Shared.h"
#include "core/SystemLog.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vq::fuzz {

// Log lines would cost more than the decoding itself: the system log drops them (the local log
// still writes into the scratch state folder).
class QuietLog final : public SystemLog {
public:
    bool isEnabled(LogLevel) const override { return false; }
    void write(LogLevel, const QString&, const QString&, const QString&) override { }
};

// A scratch home with its XDG folders, the application object, and the quiet log. Call it from
// LLVMFuzzerInitialize.
inline QTemporaryDir& setUp()
{
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/voxquill-fuzz-XXXXXX"));
    if (!home.isValid()) {
        std::fprintf(stderr, "fuzz: no scratch folder\n");
        std::abort();
    }
    const QByteArray root = home.path().toLocal8Bit();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_STATE_HOME", root + "/state");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    static int argc = 1;
    static char name[] = "voxquill-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    Shared<SystemLog>::install(std::make_shared<QuietLog>());
    return home;
}

// Ends the run with the input that led here kept by libFuzzer.
[[noreturn]] inline void fail(const char* what, const QByteArray& detail = {})
{
    std::fprintf(stderr, "fuzz: %s\n%s\n", what, detail.constData());
    std::abort();
}

// The input as one decoder's choice (the first byte; seeds spell it as a letter from 'A') and the
// bytes handed to it.
struct Choice {
    int which = 0;
    QByteArray body;
};

inline Choice choose(const uint8_t* data, size_t size, int count)
{
    if (size == 0)
        return {};
    return {int(uint8_t(data[0] - 'A') % count),
            QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1))};
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline QByteArray jsonText(const QJsonValue& value) { return Json::text(value); }

// A value that decoded must be written by its encoder as JSON that decodes again, to a value
// the encoder writes as the same JSON. (The first encoding may be a canonical form of the input:
// dates to the whole second, say; after that nothing may change.)
template <class T>
void expectRoundTrip(const T& value)
{
    const QJsonValue encoded = Json::encode(value);
    Decoded<T> again = Json::decode<T>(encoded);
    if (!again)
        fail("what the encoder wrote does not decode", jsonText(encoded) + "\n" + again.error().description().toUtf8());
    const QJsonValue reencoded = Json::encode(*again);
    if (reencoded != encoded)
        fail("encoding the decoded value again gives other JSON", jsonText(encoded) + "\n" + jsonText(reencoded));
    if constexpr (std::equality_comparable<T>) {
        Decoded<T> third = Json::decode<T>(reencoded);
        if (!third || !(*third == *again))
            fail("decoding the same JSON twice gives two values", jsonText(encoded));
    }
}

} // namespace vq::fuzz
