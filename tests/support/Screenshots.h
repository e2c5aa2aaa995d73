#pragma once

#include "fakes/FakeAppearance.h"

#include <QDir>
#include <QQuickWindow>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

namespace vq::test {

// Saves a picture of `window` with the desktop light and one with it dark, as
// `<dir>/<area>-<state>-light.png` and `-dark.png` (the screenshot tour's names), `settleMs` after
// each change of scheme; the desktop is light again afterwards.
inline void saveLightAndDark(QQuickWindow& window, FakeAppearance& appearance, const QString& dir, const QString& area,
                             const QString& state, int settleMs = 200)
{
    QDir().mkpath(dir);
    for (const auto scheme : {Appearance::Scheme::light, Appearance::Scheme::dark}) {
        appearance.setDesktop(scheme);
        QTest::qWait(settleMs);
        const QString name = QLatin1Char('/') + area + QLatin1Char('-') + state +
            (scheme == Appearance::Scheme::dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"));
        EXPECT_TRUE(window.grabWindow().save(dir + name)) << name.toStdString();
    }
    appearance.setDesktop(Appearance::Scheme::light);
}

} // namespace vq::test
