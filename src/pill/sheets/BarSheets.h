#pragma once

#include "hotkeys/ShortcutSlotsModel.h"
#include "pill/bar/FloatBarSeats.h"
#include "pill/sheets/HideSheetModel.h"
#include "pill/sheets/LanguageDrawerModel.h"
#include "pill/sheets/MicDrawerModel.h"
#include "pill/sheets/RecentSheetModel.h"
#include "settings/quick/QuickSettingsModel.h"
#include "transforms/TransformCards.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The models of the bar's sheets, handed to the pill's view together: the recent takes, the hide
// lengths, the transforms and the quick settings with its drawers (the microphones, the spoken
// languages and the shortcut drawer's three key lists); with them the open bar's row of seats
// whose buttons open the sheets. The application owns each model; this only names them. Main
// thread.
class BarSheets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the bar's sheets.")
    Q_PROPERTY(vq::RecentSheetModel* recent MEMBER recent CONSTANT)
    Q_PROPERTY(vq::HideSheetModel* hide MEMBER hide CONSTANT)
    Q_PROPERTY(vq::TransformCards* transforms MEMBER transforms CONSTANT)
    Q_PROPERTY(vq::QuickSettingsModel* quick MEMBER quick CONSTANT)
    Q_PROPERTY(vq::MicDrawerModel* microphones MEMBER microphones CONSTANT)
    Q_PROPERTY(vq::LanguageDrawerModel* languages MEMBER languages CONSTANT)
    Q_PROPERTY(vq::ShortcutSlotsModel* dictationKeys MEMBER dictationKeys CONSTANT)
    Q_PROPERTY(vq::ShortcutSlotsModel* handsFreeKeys MEMBER handsFreeKeys CONSTANT)
    Q_PROPERTY(vq::ShortcutSlotsModel* pasteAgainKeys MEMBER pasteAgainKeys CONSTANT)
    Q_PROPERTY(vq::FloatBarSeats* seats MEMBER seats CONSTANT)

public:
    using QObject::QObject;

    RecentSheetModel* recent = nullptr;
    HideSheetModel* hide = nullptr;
    TransformCards* transforms = nullptr;
    QuickSettingsModel* quick = nullptr;
    // None without a microphone selection: the sheet shows no microphone row.
    MicDrawerModel* microphones = nullptr;
    LanguageDrawerModel* languages = nullptr;
    ShortcutSlotsModel* dictationKeys = nullptr;
    ShortcutSlotsModel* handsFreeKeys = nullptr;
    ShortcutSlotsModel* pasteAgainKeys = nullptr;
    // None: the open bar shows no buttons.
    FloatBarSeats* seats = nullptr;
};

} // namespace vq
