#include "core/PreferenceStore.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

using namespace vq;

namespace {

using enum PreferenceScope;

// The reset puts back the account's preferences alive at the time, in the order they were made,
// and keeps the device's.
TEST(PreferenceStore, TheResetGoesThroughTheLiveAccountPreferencesInTheOrderMade)
{
    Defaults defaults;
    PreferenceStore store(defaults);
    QStringList notified;
    const auto noting = [&](const char* name) { return [&notified, name](const auto&) { notified << name; }; };
    Preference<bool> first(store, {QStringLiteral("test.first"), account, true}, noting("first"));
    Preference<bool> kept(store, {QStringLiteral("test.kept"), device, true}, noting("kept"));
    std::optional<Preference<bool>> ended;
    ended.emplace(store, DefaultsRow<bool>{QStringLiteral("test.ended"), account, true}, noting("ended"));
    Preference<QStringList> last(store, {QStringLiteral("test.last"), account, {}}, noting("last"));
    for (Preference<bool>* flag : {&first, &kept, &*ended})
        flag->assign(false);
    last.assign({QStringLiteral("x")});
    ended.reset();
    notified.clear();

    QSignalSpy announced(&store, &PreferenceStore::willChange);
    store.resetAccountPreferences();
    EXPECT_EQ(notified, (QStringList{"first", "last"})) << "the ended one is gone from the registry";
    EXPECT_EQ(announced.count(), 2);
    EXPECT_TRUE(first.value());
    EXPECT_TRUE(last.value().isEmpty());
    EXPECT_FALSE(kept.value()) << "the device's preference is kept";
    EXPECT_EQ(defaults.object(QStringLiteral("test.kept")), Defaults::Value(false));
    EXPECT_EQ(defaults.object(QStringLiteral("test.ended")), Defaults::Value(false)) << "left as it was written";
}

} // namespace
