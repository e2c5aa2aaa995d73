#include "app/LocalLog.h"
#include "app/SystemFont.h"
#include "core/Texts.h"

#include <QApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VoxquillPlugin)

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Voxquill"));
    QApplication::setApplicationVersion(QStringLiteral(VOXQUILL_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);

    vq::LocalLog::start();
    vq::SystemFont::start();
    vq::Texts::start();
    const int code = QApplication::exec();
    vq::LocalLog::flushNow();
    return code;
}
