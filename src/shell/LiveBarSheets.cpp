/*
 * Builds one model for each of the bar's sheets, plus the row of seats, and offers them to the
 * view by name. The constructor does all the wiring: it passes in the pill's state, the
 * preferences and the shared stores, and connects the two signals that need a listener. After that
 * the object only holds the models, and viewProperties() hands out plain pointers to them, so it
 * has to live as long as any view that uses the map.
 */
#include "shell/LiveBarSheets.h"

#include "history/HistoryStore.h"
#include "hotkeys/ShortcutCapture.h"
#include "hotkeys/ShortcutSlotsModel.h"
#include "pill/PillState.h"
#include "pill/bar/BarState.h"
#include "pill/bar/FloatBarSeats.h"
#include "pill/sheets/HideSheetModel.h"
#include "pill/sheets/LanguageDrawerModel.h"
#include "pill/sheets/MicDrawerModel.h"
#include "pill/sheets/RecentSheetModel.h"
#include "pill/sheets/TranslateMode.h"
#include "platform/AppCatalog.h"
#include "platform/KeyLayout.h"
#include "settings/quick/QuickSettingsFollow.h"
#include "settings/quick/QuickSettingsModel.h"
#include "style/AppNames.h"
#include "transforms/TransformCards.h"
#include "window/MainWindowController.h"

namespace vq {

LiveBarSheets::LiveBarSheets(PillState& pill, MicrophoneSelection* microphones, TranslateMode& translate,
                             const Preferences& preferences)
{
    const KeyLayout& layout = KeyLayout::shared();
    ShortcutCapture& capture = ShortcutCapture::shared();

    RecentSheetModel::Links recent;
    // Asks the store at each call instead of keeping a list, so the sheet reads the entries as
    // they are at that moment.
    recent.entries = [] { return HistoryStore::shared().entries(); };
    // Ids are looked up in the index of installed applications, never read as paths.
    recent.appName = [names = std::make_shared<AppNames>(AppCatalog::shared())](const QString& id) {
        // The lambda shares ownership of the one AppNames, so it lives as long as the link does
        // and its copies use the same lookup.
        return names->lookup(id).name;
    };
    recent.badge = [&translate] { return translate.badgeText(); };
    m_recent = std::make_unique<RecentSheetModel>(pill.bar(), std::move(recent));
    // The model is the connection's context object: when it is destroyed Qt drops the connection,
    // and the shared store cannot call into a dead model.
    QObject::connect(&HistoryStore::shared(), &HistoryStore::entriesChanged, m_recent.get(),
                     &RecentSheetModel::historyChanged);
    m_hide = std::make_unique<HideSheetModel>(pill.bar());
    m_transforms = std::make_unique<TransformCards>(preferences.hotkeys, layout);
    m_quick = std::make_unique<QuickSettingsModel>(preferences.style, preferences.coach, preferences.bar,
                                                   preferences.hotkeys, layout);
    followBar(*m_quick, pill.bar());
    // With a null `microphones` the member stays empty, so other code here must not dereference
    // it.
    if (microphones)
        m_microphones = std::make_unique<MicDrawerModel>(*microphones);
    m_languages = std::make_unique<LanguageDrawerModel>(preferences.style);
    m_dictationKeys = std::make_unique<ShortcutSlotsModel>(ShortcutBinding::dictation, preferences.hotkeys, layout,
                                                           capture);
    m_handsFreeKeys = std::make_unique<ShortcutSlotsModel>(ShortcutBinding::handsFree, preferences.hotkeys, layout,
                                                           capture);
    m_pasteAgainKeys = std::make_unique<ShortcutSlotsModel>(ShortcutBinding::pasteAgain, preferences.hotkeys, layout,
                                                            capture);
    m_seats = std::make_unique<FloatBarSeats>(pill, preferences.hotkeys, preferences.style, layout, translate);
    QObject::connect(m_seats.get(), &FloatBarSeats::homeRequested, m_seats.get(),
                     [] { MainWindowController::shared().show(MainTab::home); });
}

// Defined here, where the model types are complete: the header only forward-declares them, and
// unique_ptr cannot delete an incomplete type. Members go in reverse order of declaration, the
// seats first.
LiveBarSheets::~LiveBarSheets() = default;

QVariantMap LiveBarSheets::viewProperties() const
{
    // The "microphones" key is present even without a drawer and then carries a null pointer, so
    // the view has to test the value, not the key.
    return {{QStringLiteral("recentTakes"), QVariant::fromValue(m_recent.get())},
            {QStringLiteral("hideLengths"), QVariant::fromValue(m_hide.get())},
            {QStringLiteral("transformCards"), QVariant::fromValue(m_transforms.get())},
            {QStringLiteral("quickSettings"), QVariant::fromValue(m_quick.get())},
            {QStringLiteral("microphones"), QVariant::fromValue(m_microphones.get())},
            {QStringLiteral("languages"), QVariant::fromValue(m_languages.get())},
            {QStringLiteral("dictationKeys"), QVariant::fromValue(m_dictationKeys.get())},
            {QStringLiteral("handsFreeKeys"), QVariant::fromValue(m_handsFreeKeys.get())},
            {QStringLiteral("pasteAgainKeys"), QVariant::fromValue(m_pasteAgainKeys.get())},
            {QStringLiteral("seats"), QVariant::fromValue(m_seats.get())}};
}

} // namespace vq
