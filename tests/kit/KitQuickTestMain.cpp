// Runs the Qt Quick Test cases of the kit's controls (quick/tst_*.qml) offscreen, with the
// bundled faces, the texts and a light desktop.
#include "app/QmlPlugins.h"
#include "core/Shared.h"
#include "core/Texts.h"
#include "fakes/FakeAppearance.h"
#include "kit/SystemFont.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include <memory>
#include <optional>

class KitQuickSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        vq::SystemFont::start();
        vq::Texts::start();
        m_appearance.emplace(std::make_shared<vq::test::FakeAppearance>());
    }
    void cleanupTestCase()
    {
        m_appearance.reset();
        vq::endSharedInstances();
    }

private:
    std::optional<vq::ScopedShared<vq::Appearance>> m_appearance;
};

QUICK_TEST_MAIN_WITH_SETUP(kit_controls, KitQuickSetup)

#include "KitQuickTestMain.moc"
