// The probe's rule on the fake layer: which elements give a value, and the 200000-unit limit.
#include "delivery/paste/FocusedField.h"

#include "fakes/FakeAccessibility.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

Accessibility::Focus element(quint64 identity, Accessibility::Kind kind, std::optional<QString> value)
{
    Accessibility::Focus f;
    f.identity = identity;
    f.kind = kind;
    f.value = std::move(value);
    return f;
}

TEST(FocusedFieldTest, WhatEachElementGives)
{
    FakeAccessibility fake;
    EXPECT_EQ(QCoro::waitFor(FocusedField::probe(fake)), std::nullopt) << "nothing focused";

    fake.focus = element(7, Accessibility::Kind::text, QStringLiteral("draft"));
    EXPECT_EQ(QCoro::waitFor(FocusedField::probe(fake)), (FieldProbe{7, QStringLiteral("draft")}));
    // Checked with ASSERT because the next line dereferences it. The limit goes out with the
    // request, and probeOf applies it again to the answer.
    ASSERT_TRUE(fake.lastRequest);
    EXPECT_EQ(fake.lastRequest->longestValue, FocusedField::longestText);

    // A secure field still gives its identity, but its value is dropped even though the layer
    // supplied one, so the password does not reach the FieldProbe.
    fake.focus = element(8, Accessibility::Kind::secure, QStringLiteral("hunter2"));
    EXPECT_EQ(QCoro::waitFor(FocusedField::probe(fake)), (FieldProbe{8, std::nullopt}));

    fake.focus = element(9, Accessibility::Kind::other, QStringLiteral("OK"));
    EXPECT_EQ(QCoro::waitFor(FocusedField::probe(fake)), (FieldProbe{9, std::nullopt}));

    fake.focus = element(10, Accessibility::Kind::text, std::nullopt);
    EXPECT_EQ(QCoro::waitFor(FocusedField::probe(fake)), (FieldProbe{10, std::nullopt}));
}

TEST(FocusedFieldTest, LongestTextIsKeptOneMoreIsDropped)
{
    // At exactly 200000 units the value is kept whole; at 200001 it is dropped, not cut, and
    // identity 1 still comes through. A missing value therefore does not mean that nothing is
    // focused.
    Accessibility::Focus f = element(1, Accessibility::Kind::text, QString(200000, u'a'));
    EXPECT_EQ(FocusedField::probeOf(f)->value, QString(200000, u'a'));
    f.value = QString(200001, u'a');
    EXPECT_EQ(FocusedField::probeOf(f), (FieldProbe{1, std::nullopt}));
}

} // namespace
