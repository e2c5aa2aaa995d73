// Runs the Qt Quick Test cases of the pill's views (qml/tst_*.qml) offscreen over a real pill
// model, translate mode and bar row, which the cases reach as `testPill`, `testTranslate` and
// `testSeats` (also as `testSheets`, with no sheet models) and drive through `driver`; with the bundled faces, the
// texts and a light desktop.
#include "app/QmlPlugins.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "core/Texts.h"
#include "fakes/FakeAppearance.h"
#include "fakes/FakeKeyLayout.h"
#include "kit/SystemFont.h"
#include "pill/PillState.h"
#include "pill/bar/BarState.h"
#include "pill/bar/FloatBarSeats.h"
#include "pill/sheets/MicMenuState.h"
#include "pill/sheets/TranslateMode.h"
#include "style/StyleSettings.h"
#include "support/TestSettings.h"

#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include <memory>
#include <optional>

namespace vq::test {

// What the cases set on the model, in the model's own typed calls.
class PillDriver : public QObject {
    Q_OBJECT
public:
    PillDriver(PillState& pill, StyleSettings& style) : m_pill(pill), m_style(style) { }

    Q_INVOKABLE void record(bool handsFree)
    {
        m_pill.micMenu().setRows(std::nullopt);
        m_pill.setPointerTarget(std::nullopt);
        m_pill.setSessionShown(true);
        m_pill.reset(handsFree);
    }
    Q_INVOKABLE void setAnchor(const QString& anchor)
    {
        m_pill.bar().setBarAnchor(fromWire<BarAnchor>(anchor).value_or(BarAnchor::center));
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
    Q_INVOKABLE void speak(const QStringList& languages) { m_style.setPreferredLanguages(languages); }
    // Opens the menu with the system default's row and `devices` more, the last one ticked.
    Q_INVOKABLE void openMenu(int devices)
    {
        QList<MicMenuRow> rows{{QString(""), QStringLiteral("System default"), QStringLiteral("mic")}};
        for (int i = 0; i < devices; ++i)
            rows.append(
                {QStringLiteral("dev-%1").arg(i), QStringLiteral("Microphone %1").arg(i + 1), QStringLiteral("mic")});
        m_pill.micMenu().setMicMenuSelected(rows.last().id);
        m_pill.micMenu().setRows(rows);
    }
    Q_INVOKABLE void closeMenu() { m_pill.micMenu().setRows(std::nullopt); }
    // The bar open between takes, with `sheet` open ("" for none) and `hovered` (a seat's raw
    // value, or -1) under the pointer with its label showing.
    // A take being written: the pill's status (on the bar, when it is resident).
    Q_INVOKABLE void transcribe()
    {
        m_pill.setSessionShown(true);
        m_pill.setPhase(PillPhase::processing());
    }
    Q_INVOKABLE void settle() { m_pill.setPhase(PillPhase::idle()); }
    // The resident bar at rest, waking by `amount` or open, whatever the take shows.
    Q_INVOKABLE void stageBar(const QString& stage, double amount)
    {
        m_pill.bar().setBarResident(true);
        m_pill.bar().barModel().stage = stage == QLatin1String("open") ? BarStage::open
            : stage == QLatin1String("wake")                           ? BarStage::wake(amount)
                                                                       : BarStage::rest;
        m_pill.bar().publishBar(0);
    }
    Q_INVOKABLE void openBar(const QString& sheet, int hovered)
    {
        m_pill.setSessionShown(false);
        m_pill.bar().setBarResident(true);
        m_pill.bar().barModel().stage = BarStage::open;
        m_pill.bar().barModel().sheet.reset();
        const std::optional<ButtonID> over = buttonIdFromRawValue(hovered);
        m_pill.bar().barModel().hover = over ? std::optional(BarModel::Hover{*over, 0, true})
                                             : std::optional<BarModel::Hover>();
        m_pill.bar().publishBar(0);
        if (!sheet.isEmpty())
            m_pill.bar().toggleBarSheetNamed(sheet);
    }

private:
    PillState& m_pill;
    StyleSettings& m_style;
};

class PillQuickSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        SystemFont::start();
        Texts::start();
        m_appearance.emplace(std::make_shared<FakeAppearance>());
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        m_pill = std::make_unique<PillState>();
        m_defaults = std::make_unique<Defaults>();
        m_settings = std::make_unique<TestSettings>(*m_defaults, TestSettings::Scope::own);
        m_translate = std::make_unique<TranslateMode>(m_settings->style(), [] {});
        m_driver = std::make_unique<PillDriver>(*m_pill, m_settings->style());
        m_seats = std::make_unique<FloatBarSeats>(*m_pill, m_settings->hotkeys(), m_settings->style(), m_layout,
                                                  *m_translate);
        engine->rootContext()->setContextProperty(QStringLiteral("testSeats"), m_seats.get());
        engine->rootContext()->setContextProperty(QStringLiteral("testPill"), m_pill.get());
        engine->rootContext()->setContextProperty(QStringLiteral("testTranslate"), m_translate.get());
        engine->rootContext()->setContextProperty(QStringLiteral("driver"), m_driver.get());
    }
    void cleanupTestCase()
    {
        m_seats.reset();
        m_driver.reset();
        m_translate.reset();
        m_settings.reset();
        m_pill.reset();
        m_defaults.reset();
        m_appearance.reset();
        endSharedInstances();
    }

private:
    std::optional<ScopedShared<Appearance>> m_appearance;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<PillState> m_pill;
    std::unique_ptr<TranslateMode> m_translate;
    std::unique_ptr<PillDriver> m_driver;
    test::FakeKeyLayout m_layout{test::FakeKeyLayout::us()};
    std::unique_ptr<FloatBarSeats> m_seats;
};

} // namespace vq::test

QUICK_TEST_MAIN_WITH_SETUP(pill_views, vq::test::PillQuickSetup)

#include "PillQuickTestMain.moc"
