/*
 * Checks the message keys and the rule that a message must fit on one line. The key tests tie each
 * case's position, name and raw value together and read the raw value back. The fit tests replace
 * the shared text measure with a fixed one, so width() and fits() can be probed right at the limit
 * of 300 points. external() and text() build on that rule: outside text or a device name that does
 * not fit gives way to the text of a fallback message. The last test leaves the fixed measure out
 * and checks every message's own text.
 */
#include "pill/messages/PillMessage.h"
#include "core/Shared.h"

#include "core/Localized.h"
#include "fakes/FixedTextMeasure.h"
#include "kit/TextMeasure.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vq;

namespace {

using P = PillMessage;

// Widths from fixed metrics, so the fit rule can be tested at its boundary.
class PillMessageFitTest : public ::testing::Test {
protected:
    // Declared before measureScope because members are built in declaration order and the scope
    // takes this pointer. The tests also use it to set widths and to read back what was asked of
    // the measure.
    std::shared_ptr<test::FixedTextMeasure> measure = std::make_shared<test::FixedTextMeasure>();
    ScopedShared<TextMeasure> measureScope{measure};
};

TEST(PillMessageTest, RawValuesAreTheKeysInDeclarationOrder)
{
    const QList<PillMessage>& all = PillMessage::allCases();
    // Adding or removing a case means changing this count, and a case that takes an argument also
    // belongs in withArgument.
    ASSERT_EQ(all.size(), 31);
    EXPECT_EQ(all.first(), P::outage);
    EXPECT_EQ(all.last(), P::diskFull);
    const QList<PillMessage> withArgument = {P::dailyLimit, P::dailyLimitTomorrow, P::micBackOn, P::micUsing};
    for (int i = 0; i < all.size(); ++i) {
        const PillMessage m = all[i];
        EXPECT_EQ(int(m.value()), i);
        const QString expected = QStringLiteral("pill.msg.") + m.caseName() +
            (withArgument.contains(m) ? QStringLiteral(" %@") : QString());
        EXPECT_EQ(m.rawValue(), expected);
        EXPECT_EQ(PillMessage::fromRawValue(m.rawValue()), m) << qPrintable(m.rawValue());
    }
    EXPECT_EQ(P(P::micBackOn).rawValue(), QStringLiteral("pill.msg.micBackOn %@"));
    EXPECT_EQ(P(P::micSwitched).rawValue(), QStringLiteral("pill.msg.micSwitched"));
}

TEST(PillMessageTest, FromRawValueAcceptsOnlyExactRawValues)
{
    // Each entry is a near miss: a placeholder dropped or added, stray spaces, other letter case,
    // the name without its prefix, the prefix alone, or another prefix.
    for (const char* near :
         {"pill.msg.micBackOn", "pill.msg.micBackOn %@ ", " pill.msg.outage", "pill.msg.Outage", "PILL.MSG.OUTAGE",
          "pill.msg.micbackon %@", "outage", "pill.msg.", "", "pill.msg.outage %@", "pill.msgDetail.outage"})
        EXPECT_EQ(PillMessage::fromRawValue(QString::fromLatin1(near)), std::nullopt) << near;
    EXPECT_EQ(PillMessage::fromRawValue(QStringLiteral("pill.msg.micBackOn %@")), P::micBackOn);
}

TEST(PillMessageTest, OnlyMicrophoneNamesAreDeviceNames)
{
    // The daily limit messages take an argument too, but theirs is a time, so they must answer
    // false.
    for (const PillMessage m : PillMessage::allCases())
        EXPECT_EQ(m.takesDeviceName(), m == P::micBackOn || m == P::micUsing) << qPrintable(m.caseName());
}

TEST_F(PillMessageFitTest, WidthRoundsUpAndIsMediumOnlyAtThirteen)
{
    measure->setWidth(QStringLiteral("t"), 120.2);
    // A whole width must stay as it is: rounding up turns 120.2 into 121 but leaves 120 at 120.
    measure->setWidth(QStringLiteral("whole"), 120.0);
    EXPECT_EQ(PillMessage::width(QStringLiteral("t"), 13), 121);
    EXPECT_EQ(PillMessage::width(QStringLiteral("whole"), 13), 120);
    const struct {
        double size;
        FontWeight weight;
    } cases[] = {{13, FontWeight::medium},
                 {12.9, FontWeight::regular},
                 {13.1, FontWeight::regular},
                 {12, FontWeight::regular},
                 {26, FontWeight::regular}};
    for (const auto& c : cases) {
        // The returned width does not matter here; the call is made for the request it leaves in
        // the measure, which is checked next.
        PillMessage::width(QStringLiteral("t"), c.size);
        // last() may not be called on an empty list, so the test stops here if nothing was
        // measured.
        ASSERT_FALSE(measure->requests().isEmpty());
        EXPECT_EQ(measure->requests().last().size, c.size);
        EXPECT_EQ(measure->requests().last().weight, c.weight) << c.size;
    }
}

TEST_F(PillMessageFitTest, ThreeHundredPointsFitsAndAHairMoreDoesNot)
{
    // The limit applies to the rounded width: 299.2 becomes 300 and fits, while 300.0001 becomes
    // 301 and does not.
    const struct {
        double width;
        bool fits;
    } cases[] = {{0, true}, {299.2, true}, {300, true}, {300.0001, false}, {300.5, false}, {301, false}};
    for (const auto& c : cases) {
        // arg() writes six significant digits, so 300 and 300.0001 both give "w300". The width is
        // therefore set on each pass, right before the check.
        const QString text = QStringLiteral("w%1").arg(c.width);
        measure->setWidth(text, c.width);
        EXPECT_EQ(PillMessage::fits(text), c.fits) << c.width;
        EXPECT_EQ(measure->requests().last().size, 13.0);
        EXPECT_EQ(measure->requests().last().weight, FontWeight::medium);
    }
}

TEST_F(PillMessageFitTest, ALineBreakAnywhereNeverFits)
{
    const char16_t breaks[] = {0x000A, 0x000B, 0x000C, 0x000D, 0x0085, 0x2028, 0x2029};
    for (const char16_t b : breaks) {
        const QString br(QChar{b});
        // The break stands alone, at the end, at the start and in the middle. At three characters
        // or fewer the width is far below the limit, so the break alone causes the refusal.
        for (const QString& text :
             {br, QStringLiteral("ab") + br, br + QStringLiteral("ab"), QStringLiteral("a") + br + QStringLiteral("b")})
            EXPECT_FALSE(PillMessage::fits(text)) << int(b);
    }
    EXPECT_FALSE(PillMessage::fits(QStringLiteral("a\r\nb")));
    // Other controls and separators are not line breaks.
    for (const QString& text : {QStringLiteral("a\tb"), QStringLiteral("a\u00A0b"), QStringLiteral("a\u200Bb")})
        EXPECT_TRUE(PillMessage::fits(text));
}

TEST_F(PillMessageFitTest, ExternalTextIsTrimmedOrFallsBack)
{
    const QString fallback = localized(QStringLiteral("pill.msg.proofreadFailed"));
    // Breaks at the edges go with the trimming, but one between words remains and forces the
    // fallback. At 7 points a character, 42 characters are the most that fit, since 43 would make
    // 301.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {QString(), fallback},
        {QStringLiteral(" \n\t\r\u2028 "), fallback},
        {QStringLiteral("  The service is busy \n"), QStringLiteral("The service is busy")},
        {QStringLiteral("Two\nlines"), fallback},
        {QString(50, QLatin1Char('x')), fallback}, // 50 × 7 = 350 points
        {QString(42, QLatin1Char('x')), QString(42, QLatin1Char('x'))}, // 294 points
    };
    for (const auto& c : cases)
        EXPECT_EQ(PillMessage::external(c.in, P::proofreadFailed), c.out) << qPrintable(c.in);
}

TEST_F(PillMessageFitTest, ATooLongMicrophoneNameGivesWayToTheFallback)
{
    // At 7 points a character the name alone takes 420 points, over the limit before any words are
    // added.
    const QString longName(60, QLatin1Char('m'));
    EXPECT_EQ(P(P::micUsing).text(QStringLiteral("Yeti"), P::micSwitched), QStringLiteral("Using Yeti"));
    EXPECT_EQ(P(P::micUsing).text(longName, P::micSwitched), localized(QStringLiteral("pill.msg.micSwitched")));
    EXPECT_EQ(P(P::micBackOn).text(longName, P::micSwitched), localized(QStringLiteral("pill.msg.micSwitched")));
    // A clock time is not a device name: the text stays, too wide or not.
    const QString wide = P(P::dailyLimit).text(longName, P::micSwitched);
    EXPECT_TRUE(wide.endsWith(longName));
    EXPECT_FALSE(PillMessage::fits(wide));
    // The argument is plain text.
    EXPECT_EQ(P(P::micUsing).text(QStringLiteral("%@ %lld"), P::micSwitched), QStringLiteral("Using %@ %lld"));
}

// With the real font: every message's text, with a likely argument, fits the line.
TEST(PillMessageTextTest, EveryMessageHasATextThatFitsTheLine)
{
    for (const PillMessage m : PillMessage::allCases()) {
        EXPECT_TRUE(Texts::shared().has(m.rawValue())) << qPrintable(m.rawValue());
        // Every message gets an argument, including those whose text has no place for one.
        const QString argument = m.takesDeviceName() ? QStringLiteral("USB Audio Microphone")
                                                     : QStringLiteral("12:45 PM");
        const QString text = m.text(argument, P::micSwitched);
        EXPECT_TRUE(PillMessage::fits(text)) << qPrintable(text) << " is " << PillMessage::width(text, 13);
        // A percent sign left in the text would mean that a placeholder was not filled in.
        EXPECT_FALSE(text.contains(QLatin1Char('%'))) << qPrintable(text);
    }
}

} // namespace
