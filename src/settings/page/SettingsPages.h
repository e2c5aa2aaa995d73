#pragma once

#include "settings/page/AccountSettingsModel.h"
#include "settings/page/CoachSettingsModel.h"
#include "settings/page/ExperimentalSettingsModel.h"
#include "settings/page/GeneralSettingsModel.h"
#include "settings/page/LanguagePicker.h"
#include "settings/page/LanguagesHighlight.h"
#include "settings/page/SettingsCard.h"
#include "settings/page/ShortcutSettingsModel.h"
#include "settings/page/SystemSettingsModel.h"
#include "settings/page/UsernameAccountRows.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace vq {

// What the settings card's views read: the card and one model per section, made by the
// application and kept as children, beside the settings object whose switches the pages bind
// directly. A part left null shows its section without it. Main thread.
class SettingsPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the settings pages.")
    Q_PROPERTY(QObject* settings MEMBER settings CONSTANT)
    Q_PROPERTY(vq::SettingsCard* card MEMBER card CONSTANT)
    Q_PROPERTY(vq::GeneralSettingsModel* general MEMBER general CONSTANT)
    Q_PROPERTY(vq::LanguagePicker* languages MEMBER languages CONSTANT)
    Q_PROPERTY(vq::LanguagesHighlight* highlight MEMBER highlight CONSTANT)
    Q_PROPERTY(vq::SystemSettingsModel* system MEMBER system CONSTANT)
    Q_PROPERTY(vq::CoachSettingsModel* coach MEMBER coach CONSTANT)
    Q_PROPERTY(vq::ShortcutSettingsModel* shortcuts MEMBER shortcuts CONSTANT)
    Q_PROPERTY(vq::ExperimentalSettingsModel* experimental MEMBER experimental CONSTANT)
    Q_PROPERTY(vq::AccountSettingsModel* account MEMBER account CONSTANT)
    Q_PROPERTY(vq::UsernameAccountRows* username MEMBER username CONSTANT)
public:
    explicit SettingsPages(QObject* parent = nullptr) : QObject(parent) { }

    // The parts, set once by their maker (each a child of this object).
    QObject* settings = nullptr;
    SettingsCard* card = nullptr;
    GeneralSettingsModel* general = nullptr;
    LanguagePicker* languages = nullptr;
    LanguagesHighlight* highlight = nullptr;
    SystemSettingsModel* system = nullptr;
    CoachSettingsModel* coach = nullptr;
    ShortcutSettingsModel* shortcuts = nullptr;
    ExperimentalSettingsModel* experimental = nullptr;
    AccountSettingsModel* account = nullptr;
    UsernameAccountRows* username = nullptr;
    // What the parts lean on that their maker shares with no one else; goes after the parts.
    std::vector<std::shared_ptr<void>> kept;
};

} // namespace vq
