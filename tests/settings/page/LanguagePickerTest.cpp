/*
 * Exercises the picker through which spoken languages are added and removed. The chosen list lives
 * in the style settings, and the picker derives its menu, chips, label and limit from it. The
 * tests change the list through the picker or directly in the settings, then compare both sides,
 * including the order.
 */
#include "settings/page/LanguagePicker.h"

#include "core/Defaults.h"
#include "style/DictationLanguage.h"
#include "style/StyleSettings.h"
#include "support/ModelRows.h"
#include "support/TestSettings.h"
#include "support/TestTexts.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Keeps the order of the rows, so comparing the result checks the order as well as the content.
QStringList codes(const QList<QVariantMap>& rows)
{
    QStringList out;
    for (const QVariantMap& row : rows)
        out << row.value(QStringLiteral("code")).toString();
    return out;
}

class LanguagePickerTest : public ::testing::Test {
protected:
    test::TestTexts texts{{{QStringLiteral("language.add"), QStringLiteral("Add")},
                           {QStringLiteral("language.add.limit %lld"), QStringLiteral("Up to %lld")}}};
    Defaults defaults;
    test::TestSettings settings{defaults, test::TestSettings::Scope::own};
    // Declared before the picker, which is built from it.
    QStringList catalogue = DictationLanguage::catalogue();
    LanguagePicker picker{settings.style(), catalogue};
};

TEST_F(LanguagePickerTest, TheMenuOffersTheCatalogueWithoutTheChosenUpToTheLimit)
{
    // The counts below rest on this size: 40 less the two chosen languages leaves 38.
    ASSERT_EQ(catalogue.size(), 40);
    EXPECT_EQ(picker.availableCodes(), catalogue);
    EXPECT_EQ(picker.addLabel(), QStringLiteral("Add"));
    EXPECT_TRUE(picker.canAdd());

    picker.add(QStringLiteral("fr"));
    picker.add(QStringLiteral("de"));
    EXPECT_EQ(picker.availableCodes().size(), 38);
    EXPECT_FALSE(picker.availableCodes().contains(QStringLiteral("fr")));
    picker.add(QStringLiteral("es"));
    // The languages are kept in the order they were added, and the third one reaches the limit.
    EXPECT_EQ(settings.style().preferredLanguages(),
              (QStringList{QStringLiteral("fr"), QStringLiteral("de"), QStringLiteral("es")}));
    EXPECT_FALSE(picker.canAdd());
    EXPECT_EQ(picker.addLabel(), QStringLiteral("Up to 3"));
    picker.add(QStringLiteral("it"));
    EXPECT_EQ(settings.style().preferredLanguages().size(), 3) << "the limit holds";

    // Dropping the first of three frees a place and moves "de" from number 2 to number 1.
    picker.remove(QStringLiteral("fr"));
    EXPECT_TRUE(picker.canAdd());
    const QList<QVariantMap> chips = test::rowsOf(*picker.chips());
    EXPECT_EQ(codes(chips), (QStringList{QStringLiteral("de"), QStringLiteral("es")}));
    EXPECT_EQ(chips[0].value(QStringLiteral("number")).toString(), QStringLiteral("1")) << "renumbered";
    QStringList expected = catalogue;
    expected.removeAll(QStringLiteral("de"));
    expected.removeAll(QStringLiteral("es"));
    EXPECT_EQ(picker.availableCodes(), expected) << "offered again in its catalogue place";
    EXPECT_EQ(codes(test::rowsOf(*picker.available())), expected) << "the menu's rows follow";
}

TEST_F(LanguagePickerTest, OnePressRemovesEveryCopyAndTheLastOtherLanguageEndsTranslating)
{
    // Written straight to the settings to get "fr" in twice. One removal takes both copies, and
    // with English alone left there is nothing to translate from, so translating goes off too.
    settings.style().setPreferredLanguages({QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("fr")});
    settings.style().setTranslateEnabled(true);
    picker.remove(QStringLiteral("fr"));
    EXPECT_EQ(settings.style().preferredLanguages(), QStringList{QStringLiteral("en")});
    EXPECT_FALSE(settings.style().translateEnabled());
}

} // namespace
