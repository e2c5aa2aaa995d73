#pragma once

#include "fakes/FakeAppearance.h"

#include <QDir>
#include <QImage>
#include <QQuickWindow>
#include <QRect>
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

// The same for a view drawn light whatever the desktop's scheme (the walkthrough): both pictures
// are saved under the tour's names, and they must be the same picture. `part`, when given, is
// the piece of the window kept.
inline void saveAlwaysLight(QQuickWindow& window, FakeAppearance& appearance, const QString& dir, const QString& area,
                            const QString& state, const QRect& part = {})
{
    QDir().mkpath(dir);
    const auto grab = [&](Appearance::Scheme scheme) {
        appearance.setDesktop(scheme);
        const QImage image = window.grabWindow();
        return part.isNull() ? image : image.copy(part);
    };
    const QImage light = grab(Appearance::Scheme::light);
    const QImage dark = grab(Appearance::Scheme::dark);
    appearance.setDesktop(Appearance::Scheme::light);
    const QString name = QLatin1Char('/') + area + QLatin1Char('-') + state;
    EXPECT_TRUE(light.save(dir + name + QStringLiteral("-light.png"))) << name.toStdString();
    EXPECT_TRUE(dark.save(dir + name + QStringLiteral("-dark.png"))) << name.toStdString();
    EXPECT_TRUE(light == dark) << name.toStdString() << ": drawn light on a dark desktop too";
}

} // namespace vq::test
