/*
 * Loads the `PillProbe.qml` view over a live pill model and checks the traffic both ways between
 * them. In one direction the tests change the C++ model and read the probe's properties, which
 * have to follow without a reload. In the other they invoke the probe's functions and look for the
 * model's signal or the changed field. The probe is loaded once per test, so later checks build on
 * the state that earlier steps left.
 */
#include "PillFixture.h"
#include "app/QmlPlugins.h"

#include "pill/bar/BarState.h"
#include "pill/messages/MessageState.h"
#include "pill/sheets/MicMenuState.h"
#include "pill/surface/CapsuleState.h"
#include "pill/surface/CardState.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

using namespace vq;

namespace {

class PillQmlTest : public test::PillTest {
protected:
    // The pill is passed as an initial property, so it is set before the probe's bindings are
    // first evaluated. The caller owns the result, which is null when the QML fails to load.
    // EXPECT is used because ASSERT can't be used in a function that returns a value; each test
    // therefore asserts the result itself.
    std::unique_ptr<QObject> load()
    {
        component.loadUrl(QUrl::fromLocalFile(QStringLiteral(VQ_PILL_QML_DIR "/PillProbe.qml")));
        std::unique_ptr<QObject> object(
            component.createWithInitialProperties({{QStringLiteral("pill"), QVariant::fromValue(&pill)}}));
        EXPECT_TRUE(object) << qPrintable(component.errorString());
        return object;
    }
    QVariant read(QObject* object, const char* name) { return object->property(name); }

    // Declared before the component, which is built on it and has to be destroyed first.
    QQmlEngine engine;
    QQmlComponent component{&engine};
};

TEST_F(PillQmlTest, ViewsReadTheModelThroughBindings)
{
    pill.setSessionShown(true);
    const auto probe = load();
    ASSERT_TRUE(probe);
    QObject* p = probe.get();
    EXPECT_EQ(read(p, "phase").toString(), QStringLiteral("idle"));
    EXPECT_EQ(read(p, "levelCount").toInt(), 14);
    EXPECT_EQ(read(p, "micSymbol").toString(), QStringLiteral("mic.fill"));
    EXPECT_EQ(read(p, "surface").toString(), QStringLiteral("hidden"));
    // `property()` also answers with an invalid QVariant for an unknown name; the 30 read below
    // shows that this one exists.
    EXPECT_FALSE(read(p, "remaining").isValid());
    EXPECT_FALSE(read(p, "tint").value<QColor>().isValid());

    pill.reset(true);
    pill.capsule().pushLevel(0.5f);
    pill.capsule().setRemainingSeconds(30);
    EXPECT_EQ(read(p, "phase").toString(), QStringLiteral("recording"));
    EXPECT_EQ(read(p, "take").toInt(), 1);
    EXPECT_TRUE(read(p, "handsFree").toBool());
    EXPECT_FLOAT_EQ(read(p, "lastLevel").toFloat(), 0.5f);
    EXPECT_EQ(read(p, "capsuleKey").toString(), QStringLiteral("recording-1"));
    EXPECT_EQ(read(p, "remaining").toInt(), 30);
    EXPECT_EQ(read(p, "tint").value<QColor>(), CapsuleState::stoppingTint());
    EXPECT_EQ(read(p, "surface").toString(), QStringLiteral("recording"));
    EXPECT_TRUE(read(p, "interactive").toBool());

    pill.message().setShown(ShownMessage::make(PillMessage::micDead));
    EXPECT_EQ(read(p, "message").toString(), pill.message().shown()->text);
    EXPECT_EQ(read(p, "surface").toString(), QStringLiteral("message"));

    pill.message().setShown(std::nullopt);
    // The session shown at the start still holds, so a resident bar is all the status still needs.
    pill.setPhase(PillState::Phase::processing());
    pill.bar().setBarResident(true);
    EXPECT_TRUE(read(p, "barStatus").toBool());
    EXPECT_EQ(read(p, "surface").toString(), QStringLiteral("status"));
    pill.bar().barModel().stage = BarStage::open;
    pill.bar().publishBar(0);
    EXPECT_EQ(read(p, "barStage").toString(), QStringLiteral("open"));
    pill.bar().setBarAnchor(BarAnchor::left);
    EXPECT_EQ(read(p, "anchor").toString(), QStringLiteral("left"));

    pill.micMenu().setRows(QList<MicMenuRow>{{QString(), QStringLiteral("System Default"), QStringLiteral("mic")},
                                             {QStringLiteral("usb-1"), QStringLiteral("Yeti"), QStringLiteral("mic")}});
    EXPECT_EQ(read(p, "menuRows").toInt(), 2);
    EXPECT_EQ(read(p, "firstRowName").toString(), QStringLiteral("System Default"));
}

TEST_F(PillQmlTest, ViewsAnswerThroughTheSignalsAndWritableFields)
{
    const auto probe = load();
    ASSERT_TRUE(probe);
    // Nothing connected: nothing happens.
    QMetaObject::invokeMethod(probe.get(), "pressCancel");
    // Counting starts after the first press, so the 1 below is the second press alone.
    int cancelled = 0;
    QObject::connect(&pill, &PillState::cancelRequested, [&] { ++cancelled; });
    QMetaObject::invokeMethod(probe.get(), "pressCancel");
    EXPECT_EQ(cancelled, 1);
    // An untyped QML function parameter is a QVariant to the meta-object system, hence the
    // argument type.
    QMetaObject::invokeMethod(probe.get(), "typeDraft", Q_ARG(QVariant, QStringLiteral("why so?")));
    EXPECT_EQ(pill.card().draft(), QStringLiteral("why so?"));
}

} // namespace
