// Runs the Qt Quick Test cases of the pill's views (qml/tst_*.qml) offscreen over a real pill
// model and translate mode, which the cases reach as `testPill` and `testTranslate` and drive
// through `driver`; with the bundled faces, the texts and a light desktop.
#include "app/Settings.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "core/Texts.h"
#include "fakes/FakeAppearance.h"
#include "kit/SystemFont.h"
#include "pill/PillState.h"
#include "pill/TranslateMode.h"

#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(VoxquillPlugin)

namespace vq::test {

// What the cases set on the model, in the model's own typed calls.
class PillDriver : public QObject {
    Q_OBJECT
public:
    PillDriver(PillState& pill, Settings& settings) : m_pill(pill), m_settings(settings) { }

    Q_INVOKABLE void record(bool handsFree)
    {
        m_pill.setMicMenu(std::nullopt);
        m_pill.setPointerTarget(std::nullopt);
        m_pill.setSessionShown(true);
        m_pill.reset(handsFree);
    }
    Q_INVOKABLE void setAnchor(const QString& anchor)
    {
        m_pill.setBarAnchor(fromWire<BarAnchor>(anchor).value_or(BarAnchor::center));
    }
    Q_INVOKABLE void aim(const QString& target)
    {
        static const QHash<QString, PillTarget> targets{{QStringLiteral("mic"), PillTarget::mic},
                                                        {QStringLiteral("translate"), PillTarget::translate},
                                                        {QStringLiteral("discard"), PillTarget::discard},
                                                        {QStringLiteral("insert"), PillTarget::insert},
                                                        {QStringLiteral("nudge"), PillTarget::nudge}};
        const auto it = targets.constFind(target);
        m_pill.setPointerTarget(it == targets.cend() ? std::nullopt : std::optional(*it));
    }
    Q_INVOKABLE void speak(const QStringList& languages) { m_settings.setPreferredLanguages(languages); }
    // Opens the menu with the system default's row and `devices` more, the last one ticked.
    Q_INVOKABLE void openMenu(int devices)
    {
        QList<MicMenuRow> rows{{QString(""), QStringLiteral("System default"), QStringLiteral("mic")}};
        for (int i = 0; i < devices; ++i)
            rows.append(
                {QStringLiteral("dev-%1").arg(i), QStringLiteral("Microphone %1").arg(i + 1), QStringLiteral("mic")});
        m_pill.setMicMenuSelected(rows.last().id);
        m_pill.setMicMenu(rows);
    }
    Q_INVOKABLE void closeMenu() { m_pill.setMicMenu(std::nullopt); }

private:
    PillState& m_pill;
    Settings& m_settings;
};

class PillQuickSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        SystemFont::start();
        Texts::start();
        Shared<Appearance>::install(std::make_shared<FakeAppearance>());
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        m_pill = std::make_unique<PillState>();
        m_defaults = std::make_unique<Defaults>();
        m_settings = std::make_unique<Settings>(*m_defaults);
        m_translate = std::make_unique<TranslateMode>(*m_settings, [] {});
        m_driver = std::make_unique<PillDriver>(*m_pill, *m_settings);
        engine->rootContext()->setContextProperty(QStringLiteral("testPill"), m_pill.get());
        engine->rootContext()->setContextProperty(QStringLiteral("testTranslate"), m_translate.get());
        engine->rootContext()->setContextProperty(QStringLiteral("driver"), m_driver.get());
    }
    void cleanupTestCase()
    {
        m_driver.reset();
        m_translate.reset();
        m_settings.reset();
        m_pill.reset();
        m_defaults.reset();
        endSharedInstances();
    }

private:
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<PillState> m_pill;
    std::unique_ptr<TranslateMode> m_translate;
    std::unique_ptr<PillDriver> m_driver;
};

} // namespace vq::test

QUICK_TEST_MAIN_WITH_SETUP(pill_views, vq::test::PillQuickSetup)

#include "PillQuickTestMain.moc"
