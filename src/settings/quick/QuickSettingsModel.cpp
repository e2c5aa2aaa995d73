/*
 * Offers settings owned by other objects as titles with an index, and turns a chosen index back
 * into a stored value. The application in front decides the style category, and with it which
 * tones are listed and what an index means. A choice is only written to its owner; the page learns
 * of it on the way back, through the owner's signal that the constructor forwards. The application
 * and the open drawer are the only values held here.
 */
#include "settings/quick/QuickSettingsModel.h"

#include "coach/CoachSettings.h"
#include "core/Localized.h"
#include "hotkeys/Shortcut.h"
#include "hotkeys/ShortcutSettings.h"
#include "pill/bar/BarSettings.h"
#include "style/StyleSettings.h"

namespace vq {

QuickSettingsModel::QuickSettingsModel(StyleSettings& style, CoachSettings& coach, BarSettings& bar,
                                       ShortcutSettings& hotkeys, const KeyLayout& layout, QObject* parent)
    : QObject(parent), m_style(style), m_coach(coach), m_bar(bar), m_hotkeys(hotkeys), m_layout(layout)
{
    connect(&m_style, &StyleSettings::stylesChanged, this, &QuickSettingsModel::toneChanged);
    connect(&m_style, &StyleSettings::formattingChanged, this, &QuickSettingsModel::cleanupChanged);
    connect(&m_coach, &CoachSettings::coachingChanged, this, &QuickSettingsModel::coachingChanged);
    connect(&m_bar, &BarSettings::barAnchorChanged, this, &QuickSettingsModel::anchorChanged);
    connect(&m_hotkeys, &ShortcutSettings::shortcutsChanged, this, &QuickSettingsModel::shortcutsChanged);
}

void QuickSettingsModel::setApp(const std::optional<FloatBarApp>& app)
{
    if (app == m_app)
        return;
    m_app = app;
    // The titles follow appChanged and the index follows toneChanged. Another application can mean
    // another category, so both are sent, the titles first, so that the index is read against the
    // new list.
    Q_EMIT appChanged();
    Q_EMIT toneChanged();
}

QString QuickSettingsModel::header() const
{
    if (m_app)
        return localized("floatbar.app.in %@", m_app->name);
    return localized("floatbar.app.in %@", localized("floatbar.app.fallbackName"));
}

// Also empty for an application that is known but has no id.
QString QuickSettingsModel::appId() const { return m_app ? m_app->bundleId.value_or(QString()) : QString(); }

QImage QuickSettingsModel::appIcon() const { return m_app ? m_app->icon : QImage(); }

StyleCategory QuickSettingsModel::category() const
{
    return m_app ? m_app->category : StyleCategory(StyleCategory::other);
}

QList<StyleChoice> QuickSettingsModel::toneOptions(StyleCategory category) { return category.allowedChoices(); }

QStringList QuickSettingsModel::toneTitles() const
{
    QStringList titles;
    for (StyleChoice choice : toneOptions(category()))
        titles.append(choice.tagTitle());
    return titles;
}

int QuickSettingsModel::toneIndex() const { return int(toneOptions(category()).indexOf(m_style.styles()[category()])); }

void QuickSettingsModel::chooseTone(int index)
{
    // The index counts within the present category's list, so it is checked against that list:
    // with three choices, 0 to 2 are taken and -1 or 3 is ignored.
    const QList<StyleChoice> options = toneOptions(category());
    if (index < 0 || index >= options.size())
        return;
    // The whole set is copied, changed in one category and written back, so the other categories
    // keep their choices.
    WritingStyles styles = m_style.styles();
    styles.setChoice(category(), options[index]);
    m_style.setStyles(styles);
}

QStringList QuickSettingsModel::cleanupTitles() const
{
    QStringList titles;
    for (FormattingLevel level : FormattingLevel::allCases())
        titles.append(level.title());
    return titles;
}

// This is the level's enum value, while cleanupTitles and chooseCleanup go by position in
// allCases. The two agree only as long as the cases are listed in the order of their values,
// starting at zero.
int QuickSettingsModel::cleanupIndex() const { return int(FormattingLevel::Value(m_style.formatting())); }

QString QuickSettingsModel::cleanupBlurb() const { return m_style.formatting().blurb(); }

void QuickSettingsModel::chooseCleanup(int index)
{
    const auto levels = FormattingLevel::allCases();
    if (index >= 0 && index < int(levels.size()))
        m_style.setFormatting(levels[size_t(index)]);
}

bool QuickSettingsModel::coaching() const { return m_coach.coaching(); }

void QuickSettingsModel::toggleCoaching() { m_coach.setCoaching(!m_coach.coaching()); }

QString QuickSettingsModel::anchor() const { return toWire(m_bar.barAnchor()); }

void QuickSettingsModel::chooseAnchor(const QString& anchor)
{
    const std::optional<BarAnchor> value = fromWire<BarAnchor>(anchor);
    if (value && *value != m_bar.barAnchor())
        m_bar.setBarAnchor(*value);
}

void QuickSettingsModel::toggleDrawer(const QString& drawer)
{
    static const QStringList drawers{QStringLiteral("mic"), QStringLiteral("languages"), QStringLiteral("shortcuts")};
    if (!drawers.contains(drawer) || drawer == m_drawer)
        setDrawer({});
    else
        setDrawer(drawer);
}

void QuickSettingsModel::setDrawer(const QString& drawer)
{
    // The bar's link calls closeDrawers on each bar change that shows a sheet other than the
    // settings or none; with no drawer open, this keeps those calls silent.
    if (drawer == m_drawer)
        return;
    m_drawer = drawer;
    Q_EMIT drawerChanged();
}

QString QuickSettingsModel::shortcutSummary() const { return m_hotkeys.primaryDictation().displayString(m_layout); }

} // namespace vq
