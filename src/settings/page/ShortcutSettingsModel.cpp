/*
 * Gives the shortcut section its gesture rows, warnings, help line and slots models. Changed
 * shortcuts or languages raise changed(), which rebuilds the rows in listGestures(); permission,
 * rejection and conflict each have a signal of their own. The conflict text is copied from the
 * slots models when they signal, while rejection, permission and the bare-key warning are read
 * from their sources when asked.
 */
#include "settings/page/ShortcutSettingsModel.h"

#include "core/Localized.h"
#include "dictation/AccessibilityPermission.h"
#include "hotkeys/ShortcutBinding.h"
#include "hotkeys/ShortcutCapture.h"
#include "hotkeys/ShortcutSectionModel.h"
#include "hotkeys/ShortcutSettings.h"
#include "hotkeys/ShortcutSlotsModel.h"
#include "platform/KeyCodes.h"
#include "platform/KeyLayout.h"
#include "style/DictationLanguage.h"
#include "style/StyleSettings.h"

namespace vq {

namespace {

struct ShownGesture {
    ShortcutBinding::Case gesture;
    const char* subtitle;
};

// The trust is asked for; the permission's own polling then takes the banner away.
QCoro::Task<void> askForTrust(AccessibilityTrust& trust, CancelToken token) { (void)co_await trust.prompt(token); }

// The order here is the order of the rows; the subtitles are text ids that listGestures() looks
// up.
constexpr ShownGesture kShown[] = {
    {ShortcutBinding::dictation, QT_TRID_NOOP("shortcuts.dictation.subtitle")},
    {ShortcutBinding::handsFree, QT_TRID_NOOP("shortcuts.handsFree.subtitle")},
    {ShortcutBinding::toggleTranslate, QT_TRID_NOOP("shortcuts.toggleTranslate.subtitle")},
    {ShortcutBinding::pasteAgain, QT_TRID_NOOP("shortcuts.pasteAgain.subtitle")},
    {ShortcutBinding::proofread, QT_TRID_NOOP("shortcuts.proofread.subtitle")},
};

} // namespace

ShortcutSettingsModel::ShortcutSettingsModel(ShortcutSettings& hotkeys, StyleSettings& style, const KeyLayout& layout,
                                             ShortcutCapture& capture, AccessibilityPermission& permission,
                                             ShortcutSectionModel& section, QObject* parent)
    : QObject(parent)
    , m_hotkeys(hotkeys)
    , m_style(style)
    , m_layout(layout)
    , m_capture(capture)
    , m_permission(permission)
    , m_section(section)
{
    connect(&m_hotkeys, &ShortcutSettings::shortcutsChanged, this, &ShortcutSettingsModel::changed);
    connect(&m_style, &StyleSettings::preferredLanguagesChanged, this, &ShortcutSettingsModel::changed);
    // Runs before any outside listener of changed(), being connected first, so the rows are up to
    // date when those hear it.
    connect(this, &ShortcutSettingsModel::changed, this, &ShortcutSettingsModel::listGestures);
    connect(&m_permission, &AccessibilityPermission::isGrantedChanged, this, &ShortcutSettingsModel::permissionChanged);
    connect(&m_capture, &ShortcutCapture::rejectionChanged, this, &ShortcutSettingsModel::rejectionChanged);
    for (ShortcutBinding::Case gesture : ShortcutBinding::allCases) {
        ShortcutSlotsModel* slots = &m_section.slotsOf(gesture);
        // One text serves all gestures: the slots that signalled last decide it, even when their
        // conflict is now empty.
        connect(slots, &ShortcutSlotsModel::conflictChanged, this, [this, slots] {
            m_conflict = slots->conflict();
            Q_EMIT conflictChanged();
        });
    }
    listGestures();
}

// Tells a trust prompt still waiting in askForTrust() to stop, since its token is m_life.
ShortcutSettingsModel::~ShortcutSettingsModel() { m_life.cancel(); }

bool ShortcutSettingsModel::swallowsTyping(const QList<Shortcut>& shortcuts, const KeyLayout& layout)
{
    for (const Shortcut& shortcut : shortcuts) {
        const auto* key = shortcut.as<Shortcut::Key>();
        // Only a key without modifiers counts, and the keys listed in KeyLabel::named() are
        // exempt. A letter bound alone warns if the layout types something for it; the same letter
        // with a modifier does not.
        if (!key || key->modifiers != 0 || KeyLabel::named().contains(key->code))
            continue;
        if (const auto typed = layout.character(key->code); typed && !typed->isEmpty())
            return true;
    }
    return false;
}

void ShortcutSettingsModel::listGestures()
{
    QList<GestureRows::Row> rows;
    for (const ShownGesture& shown : kShown) {
        const ShortcutBinding binding(shown.gesture, m_hotkeys, m_layout);
        // Translating is the one gesture that can be unavailable, when SpokenLanguages::other()
        // finds no language; its row stays listed with the explanation in place of the subtitle.
        const bool unavailable = shown.gesture == ShortcutBinding::toggleTranslate && !translateAvailable();
        QString note;
        if (!unavailable && shown.gesture == ShortcutBinding::proofread)
            note = localized("shortcuts.gesture.proofread.note");
        rows.append({binding.name(), binding.title(),
                     unavailable ? localized("translate.tooltip.unavailable.body") : localized(shown.subtitle),
                     unavailable, note});
    }
    m_gestures.setRows(std::move(rows));
}

bool ShortcutSettingsModel::translateAvailable() const
{
    return SpokenLanguages::other(m_style.preferredLanguages()).has_value();
}

bool ShortcutSettingsModel::permissionGranted() const { return m_permission.isGranted(); }

QString ShortcutSettingsModel::rejection() const { return m_capture.rejectionText(); }

bool ShortcutSettingsModel::bareKeyWarning() const
{
    QList<Shortcut> all;
    // Checks allCases and not the kShown list, so the warning does not depend on which rows are
    // shown.
    for (ShortcutBinding::Case gesture : ShortcutBinding::allCases)
        all += ShortcutBinding(gesture, m_hotkeys, m_layout).current();
    return swallowsTyping(all, m_layout);
}

QString ShortcutSettingsModel::helpLine() const
{
    constexpr quint16 kSpace = 49;
    return localized(QStringLiteral("shortcuts.help %@ %@"),
                     {Shortcut::modifiers({KeyCode::rightControl}).displayString(m_layout),
                      Shortcut::mouseChord(3, kSpace, 0).displayString(m_layout)});
}

QObject* ShortcutSettingsModel::slotsOf(const QString& gesture) const
{
    for (ShortcutBinding::Case c : ShortcutBinding::allCases)
        if (ShortcutBinding(c, m_hotkeys, m_layout).name() == gesture)
            return &m_section.slotsOf(c);
    // A name matching no binding gives null, so callers must check.
    return nullptr;
}

// The coroutine is handed to m_tasks instead of being awaited, so the press does not wait for the
// answer.
void ShortcutSettingsModel::enableAccessibility() { m_tasks.add(askForTrust(m_permission.trust(), m_life)); }

void ShortcutSettingsModel::reset()
{
    // Clears this model's copy alone, and signals only when there was a text to clear.
    if (m_conflict.isEmpty())
        return;
    m_conflict.clear();
    Q_EMIT conflictChanged();
}

} // namespace vq
