#pragma once

// The static QML plugins of the application's modules, imported into the program that includes
// this header (once, in the file that holds main()): the features' module "Voxquill" and the design
// kit's "Voxquill.Kit", whose types `import Voxquill` brings along. An engine of a program without
// them finds neither module.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VoxquillPlugin)
Q_IMPORT_QML_PLUGIN(VoxquillKitPlugin)
