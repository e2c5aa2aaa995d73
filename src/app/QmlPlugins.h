#pragma once

// The static QML plugins of the application's modules, imported into the program that includes
// this header (once, in the file that holds main()): the top module "Voxquill", and those below it
// whose types `import Voxquill` brings along: the design kit's "Voxquill.Kit" and the features'
// own. An engine of a program without them finds none of the modules.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VoxquillPlugin)
Q_IMPORT_QML_PLUGIN(VoxquillKitPlugin)
Q_IMPORT_QML_PLUGIN(VoxquillDiagnosticsPlugin)
Q_IMPORT_QML_PLUGIN(VoxquillStylePlugin)
Q_IMPORT_QML_PLUGIN(VoxquillDictionaryPlugin)
Q_IMPORT_QML_PLUGIN(VoxquillAccountPlugin)
Q_IMPORT_QML_PLUGIN(VoxquillUpdatePlugin)
Q_IMPORT_QML_PLUGIN(VoxquillHotkeysPlugin)
Q_IMPORT_QML_PLUGIN(VoxquillFindingsPlugin)
Q_IMPORT_QML_PLUGIN(VoxquillHistoryPlugin)
Q_IMPORT_QML_PLUGIN(VoxquillHomePlugin)
Q_IMPORT_QML_PLUGIN(VoxquillPillPlugin)
Q_IMPORT_QML_PLUGIN(VoxquillCoachPlugin)
Q_IMPORT_QML_PLUGIN(VoxquillTransformsPlugin)
Q_IMPORT_QML_PLUGIN(VoxquillOnboardingPlugin)
Q_IMPORT_QML_PLUGIN(VoxquillSettingsPagePlugin)
Q_IMPORT_QML_PLUGIN(VoxquillSettingsPlugin)
Q_IMPORT_QML_PLUGIN(VoxquillWindowPlugin)
