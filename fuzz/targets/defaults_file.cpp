// The preferences file, defaults.json, as the application starts on it: the store loads it, the
// settings read every preference from it, the walkthrough's relaunch note is read, and every
// typed read runs on every key (the term store's list of seen terms among them). What loaded is
// written back and must load again as the same values, and every JSON value stored as data that
// decodes as one of the stored types must come back the same through its encoder.

#include "FuzzSupport.h"
#include "audio/AudioDevice.h"
#include "coach/TipLedger.h"
#include "core/Defaults.h"
#include "hotkeys/Shortcut.h"
#include "onboarding/OnboardingProfile.h"
#include "onboarding/RelaunchNote.h"
#include "settings/Settings.h"
#include "style/WritingStyle.h"

#include <QDir>
#include <QFile>

using namespace vq;

namespace {

QString& folder()
{
    static QString path = fuzz::setUp().path() + QStringLiteral("/config");
    return path;
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fuzz::fail("could not write the scratch file");
}

void readEveryWay(const Defaults& defaults, const QString& key)
{
    (void)defaults.boolValue(key);
    (void)defaults.integer(key);
    (void)defaults.doubleValue(key);
    (void)defaults.string(key);
    (void)defaults.array(key);
    (void)defaults.dictionary(key);
    (void)defaults.date(key);
    (void)defaults.stringArray(key);
}

// The JSON kept as data under a key, decoded as each type the settings keep that way.
void storedJson(const QByteArray& data)
{
    if (const Decoded<OnboardingProfile> profile = Json::parseAs<OnboardingProfile>(data)) {
        const Decoded<OnboardingProfile> again = Json::parseAs<OnboardingProfile>(profile->toJson());
        if (!again || *again != *profile)
            fuzz::fail("an onboarding profile does not come back through its encoder", data);
    }
    if (const Decoded<TipLedger> ledger = Json::parseAs<TipLedger>(data)) {
        if (const std::optional<QByteArray> text = ledger->toJson()) {
            const Decoded<TipLedger> again = Json::parseAs<TipLedger>(*text);
            if (!again || again->toJson() != text)
                fuzz::fail("a tip ledger does not come back through its encoder", data);
        }
    }
    if (const Decoded<QList<AudioDevice>> devices = Json::parseAs<QList<AudioDevice>>(data)) {
        const Decoded<QList<AudioDevice>> again = Json::parseAs<QList<AudioDevice>>(AudioDevice::listToJson(*devices));
        if (!again || *again != *devices)
            fuzz::fail("a list of audio devices does not come back through its encoder", data);
    }
    const Decoded<QJsonValue> json = Json::parse(data);
    if (!json)
        return;
    if (const Decoded<QList<Shortcut>> shortcuts = Json::decode<QList<Shortcut>>(*json)) {
        for (const Shortcut& shortcut : *shortcuts)
            fuzz::expectRoundTrip(shortcut);
    }
    if (const Decoded<WritingStyles> styles = WritingStyles::fromJson(*json))
        fuzz::expectRoundTrip(*styles);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A file that does not read is moved aside: each run starts from an empty folder.
    QDir(folder()).removeRecursively();
    QDir().mkpath(folder());
    const QString path = folder() + QStringLiteral("/defaults.json");
    put(path, fuzz::bytes(data, size));

    QList<std::pair<QString, Defaults::Value>> loaded;
    {
        Defaults defaults(path);
        for (const QString& key : defaults.keys()) {
            readEveryWay(defaults, key);
            loaded.append({key, *defaults.object(key)});
            if (const std::optional<QByteArray> stored = defaults.data(key))
                storedJson(*stored);
        }
        // Written back as the store writes it, then read again.
        if (!defaults.flush())
            fuzz::fail("the preferences could not be written back");
        Defaults again(path);
        if (again.keys().size() != loaded.size())
            fuzz::fail("the preferences written back load with other keys");
        for (const auto& [key, value] : loaded) {
            if (again.object(key) != value)
                fuzz::fail("a preference written back loads as another value", key.toUtf8());
        }
    }
    {
        Defaults defaults(path);
        Settings settings(defaults);
        // The walkthrough's note, as the next launch takes it.
        if (const std::optional<QJsonObject> stored = defaults.dictionary(RelaunchNote::kKey)) {
            if (const std::optional<RelaunchNote> note = RelaunchNote::fromStored(*stored)) {
                if (RelaunchNote::fromStored(note->toStored()) != note)
                    fuzz::fail("a relaunch note does not come back through its encoder");
            }
        }
    }
    return 0;
}
