#include "shell/LiveBarSheets.h"

#include "coach/AppNames.h"
#include "history/HistoryStore.h"
#include "hotkeys/ShortcutCapture.h"
#include "pill/PillState.h"
#include "pill/bar/BarState.h"
#include "pill/sheets/TranslateMode.h"
#include "platform/AppCatalog.h"
#include "platform/KeyLayout.h"
#include "settings/Settings.h"
#include "window/MainWindowController.h"

namespace vq {

std::unique_ptr<BarSheets> makeBarSheets(PillState& pill, MicrophoneSelection* microphones, TranslateMode& translate)
{
    auto sheets = std::make_unique<BarSheets>();
    Settings& settings = Settings::shared();
    const KeyLayout& layout = KeyLayout::shared();
    ShortcutCapture& capture = ShortcutCapture::shared();

    RecentSheetModel::Links recent;
    recent.entries = [] { return HistoryStore::shared().entries(); };
    // Ids are looked up in the index of installed applications, never read as paths.
    recent.appName = [names = std::make_shared<AppNames>(AppCatalog::shared())](const QString& id) {
        return names->lookup(id).name;
    };
    recent.badge = [&translate] { return translate.badgeText(); };
    sheets->recent = new RecentSheetModel(pill.bar(), std::move(recent), sheets.get());
    QObject::connect(&HistoryStore::shared(), &HistoryStore::entriesChanged, sheets->recent,
                     &RecentSheetModel::historyChanged);
    sheets->hide = new HideSheetModel(pill.bar(), sheets.get());
    sheets->transforms = new TransformCards(settings.hotkeys(), layout, sheets.get());
    sheets->quick = new QuickSettingsModel(pill, settings, layout, sheets.get());
    if (microphones)
        sheets->microphones = new MicDrawerModel(*microphones, sheets.get());
    sheets->languages = new LanguageDrawerModel(settings.style(), sheets.get());
    sheets->dictationKeys = new ShortcutSlotsModel(ShortcutBinding::dictation, settings.hotkeys(), layout, capture,
                                                   sheets.get());
    sheets->handsFreeKeys = new ShortcutSlotsModel(ShortcutBinding::handsFree, settings.hotkeys(), layout, capture,
                                                   sheets.get());
    sheets->pasteAgainKeys = new ShortcutSlotsModel(ShortcutBinding::pasteAgain, settings.hotkeys(), layout, capture,
                                                    sheets.get());
    sheets->seats = new FloatBarSeats(pill, settings.hotkeys(), settings.style(), layout, translate, sheets.get());
    QObject::connect(sheets->seats, &FloatBarSeats::homeRequested, sheets->seats,
                     [] { MainWindowController::shared().show(MainTab::home); });
    return sheets;
}

} // namespace vq
