// The interface language override: which languages are on offer, which one a run shows, that
// the stored choice is loaded at start only when a table for it exists, and that choosing writes
// the override once, announces it and offers the restart.
#include "app/launch/AppLanguage.h"
#include "core/Defaults.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vq;

namespace {

const QString key = QString::fromLatin1(AppLanguage::kOverrideKey);

class AppLanguageTest : public ::testing::Test {
protected:
    // The object offers German and English, and the argument stands for the desktop's own language
    // list in order of preference. Both links capture the fixture, so the returned object must not
    // outlive it.
    std::unique_ptr<AppLanguage> make(QStringList system = {})
    {
        AppLanguage::Links links;
        links.confirmRestart = [this] {
            ++alerts;
            return restartNow;
        };
        links.relaunch = [this] { ++relaunches; };
        return std::make_unique<AppLanguage>(defaults, QStringList{QStringLiteral("de"), QStringLiteral("en")},
                                             std::move(system), std::move(links));
    }

    Defaults defaults;
    int alerts = 0;
    int relaunches = 0;
    // Read when the question is asked, not when make() runs, so a test can change the answer
    // between two choices on one object.
    bool restartNow = false;
};

} // namespace

TEST_F(AppLanguageTest, TheCompiledTablesAreTheLanguagesOnOffer)
{
    EXPECT_EQ(AppLanguage::compiledLanguages(), QStringList{QStringLiteral("en")}) << "the built-in table";
    QTemporaryDir folder;
    EXPECT_EQ(AppLanguage::compiledLanguages(folder.path()), QStringList{QStringLiteral("en")}) << "none: English";
    // The files are left empty, so the name alone decides: a file counts with the voxquill_
    // prefix, the .qm ending and a code in between. That drops the last two. French is created
    // first, yet the expected list is in alphabetical order, and English is not added once a table
    // is found.
    for (const char* file : {"voxquill_fr.qm", "voxquill_de.qm", "voxquill_pt_BR.qm", "other_es.qm", "voxquill_.qm"}) {
        QFile f(folder.filePath(QString::fromLatin1(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(AppLanguage::compiledLanguages(folder.path()),
              (QStringList{QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("pt_BR")}));
    EXPECT_EQ(AppLanguage::tablePath(QStringLiteral("fr"), folder.path()),
              folder.filePath(QStringLiteral("voxquill_fr.qm")));
}

TEST_F(AppLanguageTest, TheOverrideIsLoadedAtStartOnlyWhenSupported)
{
    const QStringList supported{QStringLiteral("de"), QStringLiteral("en")};
    struct Row {
        // No value means the key is absent, which differs from the last row, where an empty string
        // is stored.
        std::optional<QString> stored;
        std::optional<QString> loaded;
    };
    const Row rows[] = {
        {std::nullopt, std::nullopt},
        {QStringLiteral("de"), QStringLiteral("de")},
        {QStringLiteral("fr"), std::nullopt}, // no table for it
        {QStringLiteral("../../etc/passwd"), std::nullopt}, // names a file: never loaded
        {QString(), std::nullopt},
    };
    // All rows share one store, so a row without a value has to remove the key instead of leaving
    // it alone.
    for (const Row& row : rows) {
        if (row.stored)
            defaults.set(key, *row.stored);
        else
            defaults.remove(key);
        EXPECT_EQ(AppLanguage::startLanguage(defaults, supported), row.loaded)
            << row.stored.value_or("none").toStdString();
    }
    defaults.set(key, true);
    EXPECT_EQ(AppLanguage::startLanguage(defaults, supported), std::nullopt) << "not a string";
}

TEST_F(AppLanguageTest, TheActiveLanguageIsTheOverrideElseTheDesktopsElseEnglish)
{
    // The desktop's list is tried in order: de-AT comes first and matches de, so en-US is not
    // reached. In the next check ja-JP matches nothing and en-GB gives en.
    EXPECT_EQ(make({QStringLiteral("de-AT"), QStringLiteral("en-US")})->active(), QStringLiteral("de"))
        << "a regional variant finds its language";
    EXPECT_EQ(make({QStringLiteral("ja-JP"), QStringLiteral("en-GB")})->active(), QStringLiteral("en"));
    EXPECT_EQ(make({QStringLiteral("ja")})->active(), QStringLiteral("en")) << "nothing supported";
    defaults.set(key, QStringLiteral("en"));
    EXPECT_EQ(make({QStringLiteral("de")})->active(), QStringLiteral("en")) << "the override wins";
    defaults.set(key, QStringLiteral("fr"));
    const auto language = make({QStringLiteral("de")});
    EXPECT_EQ(language->active(), QStringLiteral("de")) << "an unsupported override is passed over";
    EXPECT_EQ(language->chosen(), QStringLiteral("fr")) << "but still reads as chosen";
}

TEST_F(AppLanguageTest, ChoosingWritesTheOverrideOnceAndOffersTheRestart)
{
    const auto language = make();
    QSignalSpy changed(language.get(), &AppLanguage::changed);
    // With no override stored, following the desktop is already the current choice, so neither a
    // signal nor a pending restart results.
    language->choose(std::nullopt);
    EXPECT_EQ(changed.count(), 0) << "already following the desktop";
    EXPECT_FALSE(language->pendingRestart());

    language->choose(QStringLiteral("de"));
    EXPECT_EQ(defaults.string(key), QStringLiteral("de"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(language->pendingRestart());
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(relaunches, 0) << "later: the new language waits for the next start";

    // The comparison is with the stored choice, so the question is not repeated even though the
    // restart is still pending.
    language->choose(QStringLiteral("de"));
    EXPECT_EQ(alerts, 1) << "the same choice again does nothing";

    restartNow = true;
    language->choose(std::nullopt);
    EXPECT_FALSE(defaults.contains(key)) << "following the desktop removes the override";
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(relaunches, 1) << "restart now";
}

TEST_F(AppLanguageTest, NamesAreInTheirOwnLanguage)
{
    // A name does not depend on a table: French is named here though the built-in list holds
    // English alone.
    EXPECT_EQ(AppLanguage::name(QStringLiteral("de")), QStringLiteral("Deutsch"));
    EXPECT_EQ(AppLanguage::name(QStringLiteral("fr")), QStringLiteral("Français")) << "first letter upper-cased";
    EXPECT_EQ(AppLanguage::name(QStringLiteral("xx")), QStringLiteral("xx")) << "unknown: the code";
}
