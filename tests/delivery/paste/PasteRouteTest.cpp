// The paste vocabulary: signatures, the landing of one reading, the landing-to-outcome table.
#include "delivery/paste/PasteRoute.h"

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::PasteRoute;
using K = Outcome::Kind;

namespace {

FieldProbe field(quint64 id, std::optional<QString> value) { return FieldProbe{id, std::move(value)}; }

} // namespace

// Runs of whitespace, including the no-break space and U+2003, become one space, the ends are
// trimmed and only the last six words stay. The eight-word row shows the cut: w1 and w2 go, w3 to
// w8 remain. Text of whitespace alone gives an empty signature, which candidate treats as no
// evidence.
TEST(PasteRouteTest, Signature)
{
    struct Row {
        QString text;
        QString sig;
    };
    const Row rows[] = {
        {QStringLiteral("  a\tb\nc  "), QStringLiteral("a b c")},
        {QStringLiteral("one   two"), QStringLiteral("one two")},
        {QStringLiteral("w1 w2 w3 w4 w5 w6 w7"), QStringLiteral("w2 w3 w4 w5 w6 w7")},
        {QStringLiteral("w1 w2 w3 w4 w5 w6 w7 w8"), QStringLiteral("w3 w4 w5 w6 w7 w8")},
        {QStringLiteral("\n\n"), QString()},
        {QString(), QString()},
        {QStringLiteral("Hello,\u00a0World!\u2003Ok"), QStringLiteral("Hello, World! Ok")},
    };
    for (const auto& r : rows)
        EXPECT_EQ(signature(r.text), r.sig) << r.text.toStdString();
}

TEST(PasteRouteTest, OutcomeEqualityAndNames)
{
    EXPECT_EQ(Outcome::copiedOnly(Reason::noTarget), Outcome::copiedOnly(Reason::noTarget));
    // The reason counts in equality: two copiedOnly outcomes differ when their reasons do.
    EXPECT_NE(Outcome::copiedOnly(Reason::noTarget), Outcome::copiedOnly(Reason::targetGone));
    EXPECT_NE(Outcome::copiedOnly(Reason::noTarget), Outcome::of(K::missed));
    EXPECT_EQ(Outcome::copiedOnly(Reason::didNotComeForward).name(), "copiedOnly(didNotComeForward)");
    EXPECT_EQ(Outcome::of(K::pastedUnverified).name(), "pastedUnverified");
    EXPECT_EQ(fromWire<Reason>(u"targetGone"), Reason::targetGone);
    // Wire names match by exact case, and a name that does not match gives an empty optional
    // instead of a default reason.
    EXPECT_EQ(fromWire<Reason>(u"TargetGone"), std::nullopt);

    // The two flags are not opposites: pastedKeptOnClipboard is both delivered and left on the
    // clipboard, so neither can be had by negating the other.
    struct Row {
        Outcome o;
        bool delivered;
        bool left;
    };
    const Row rows[] = {
        {Outcome::copiedOnly(Reason::noTarget), false, true},
        {Outcome::of(K::pasted), true, false},
        {Outcome::of(K::pastedUnverified), true, false},
        {Outcome::of(K::pastedKeptOnClipboard), true, true},
        {Outcome::of(K::missed), false, true},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.o.delivered(), r.delivered) << r.o.name().toStdString();
        EXPECT_EQ(r.o.leftOnClipboard(), r.left) << r.o.name().toStdString();
    }
}

TEST(PasteRouteTest, LandingToOutcome)
{
    // Rows with secure set give the same effect for confirmed, unknown and bounced. Without it the
    // landing decides: confirmed carries 0, unknown carries 2500, and missed and bounced carry no
    // number at all, which is not the same as 0.
    struct Row {
        Landing landing;
        bool secure;
        Effect effect;
    };
    const Row rows[] = {
        {Landing::confirmed, true, {Outcome::of(K::pastedKeptOnClipboard), true, std::nullopt}},
        {Landing::unknown, true, {Outcome::of(K::pastedKeptOnClipboard), true, std::nullopt}},
        {Landing::bounced, true, {Outcome::of(K::pastedKeptOnClipboard), true, std::nullopt}},
        {Landing::confirmed, false, {Outcome::of(K::pasted), false, 0}},
        {Landing::unknown, false, {Outcome::of(K::pastedUnverified), false, 2500}},
        {Landing::missed, false, {Outcome::of(K::missed), true, std::nullopt}},
        {Landing::bounced, false, {Outcome::of(K::missed), true, std::nullopt}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(effectOf(r.landing, r.secure), r.effect) << nameOf(r.landing).toStdString() << " " << r.secure;
}

TEST(PasteRouteTest, CandidateOfOneReading)
{
    // Five words fit within the six that a signature keeps, so sig equals the text itself.
    const QString sig = signature(QStringLiteral("the end of the text"));
    const auto before = field(1, QStringLiteral("draft: "));
    // This field holds the signature before the paste, so finding it afterwards proves nothing by
    // itself.
    const auto twiceBefore = field(1, QStringLiteral("the end of the text"));
    struct Row {
        const char* what;
        QString sig;
        std::optional<FieldProbe> before;
        std::optional<FieldProbe> now;
        Landing want;
    };
    // In the same field the signature must occur more often than before: from one to two is
    // confirmed, while one added space leaves it at one and gives unknown. Missed needs a readable
    // value that did not change. A different field, or none before, has no earlier text to
    // compare, so holding the signature is enough. The row with a line break and two spaces
    // matches because whitespace in the field's text is collapsed too.
    const Row rows[] = {
        {"nothing focused", sig, before, std::nullopt, Landing::unknown},
        {"no value", sig, before, field(1, std::nullopt), Landing::unknown},
        {"empty signature", QString(), before, field(1, QStringLiteral("x")), Landing::unknown},
        {"same field, signature added", sig, before, field(1, QStringLiteral("draft: the end\nof  the text")),
         Landing::confirmed},
        {"same field, unchanged", sig, before, before, Landing::missed},
        {"same field, changed without it", sig, before, field(1, QStringLiteral("draft: x")), Landing::unknown},
        {"same text pasted twice: no growth", sig, twiceBefore, field(1, QStringLiteral("the end of the text ")),
         Landing::unknown},
        {"same text pasted twice: grown", sig, twiceBefore,
         field(1, QStringLiteral("the end of the text the end of the text")), Landing::confirmed},
        {"same text pasted twice: unchanged", sig, twiceBefore, twiceBefore, Landing::missed},
        {"other field holding it", sig, before, field(2, QStringLiteral("the end of the text")), Landing::confirmed},
        {"other field without it", sig, before, field(2, QStringLiteral("draft: ")), Landing::unknown},
        {"no field before, now holding it", sig, std::nullopt, field(1, QStringLiteral("the end of the text")),
         Landing::confirmed},
        {"field before unreadable, unchanged", sig, field(1, std::nullopt), field(1, QStringLiteral("x")),
         Landing::unknown},
        {"case matters", sig, before, field(2, QStringLiteral("The End Of The Text")), Landing::unknown},
    };
    for (const auto& r : rows)
        EXPECT_EQ(candidate(r.sig, r.before, r.now), r.want) << r.what;
}
