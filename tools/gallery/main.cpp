// The kit gallery: shows every token and control of the design kit so a person can judge them at
// a glance, in the light or the dark appearance, and can write the page as a picture.
//   kitgallery [--appearance light|dark] [--shot gallery.png]
#include "app/QmlPlugins.h"
#include "core/QtMessages.h"
#include "core/Shared.h"
#include "core/Texts.h"
#include "kit/SystemFont.h"
#include "platform/Appearance.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    // A picture needs no display: draw offscreen, in software, when there is none.
    bool shot = false;
    for (int i = 1; i < argc; ++i)
        shot = shot || QByteArray(argv[i]) == "--shot";
    if (shot && !getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    vq::installQtMessageHandler();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Voxquill"));
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Every token and control of the design kit."));
    options.addHelpOption();
    options.addOption({QStringLiteral("appearance"), QStringLiteral("light or dark (default: the desktop's)"),
                       QStringLiteral("scheme")});
    options.addOption({QStringLiteral("shot"), QStringLiteral("write the gallery to this PNG file and quit"),
                       QStringLiteral("file")});
    options.process(app);

    vq::SystemFont::start();
    vq::Texts::start();
    const QString scheme = options.value(QStringLiteral("appearance"));
    if (scheme == QLatin1String("dark"))
        vq::Appearance::shared().setOverride(vq::Appearance::Scheme::dark);
    else if (scheme == QLatin1String("light"))
        vq::Appearance::shared().setOverride(vq::Appearance::Scheme::light);
    else if (!scheme.isEmpty()) {
        fprintf(stderr, "kitgallery: --appearance takes light or dark\n");
        return 2;
    }

    int result = 0;
    {
        QQuickView view;
        view.setResizeMode(QQuickView::SizeViewToRootObject);
        view.setSource(QUrl(QStringLiteral("qrc:/gallery/Gallery.qml")));
        if (view.status() != QQuickView::Ready) {
            for (const auto& error : view.errors())
                fprintf(stderr, "%s\n", qPrintable(error.toString()));
            return 1;
        }
        view.setTitle(QStringLiteral("Voxquill kit gallery"));
        view.show();
        if (options.isSet(QStringLiteral("shot"))) {
            const QString path = options.value(QStringLiteral("shot"));
            // Two frames: the first lays out and loads the faces, the second is the picture.
            QTimer::singleShot(200, &app, [&, path] {
                const QImage image = view.grabWindow();
                if (image.isNull() || !image.save(path)) {
                    fprintf(stderr, "kitgallery: could not write %s\n", qPrintable(path));
                    result = 1;
                } else {
                    printf("%s %dx%d\n", qPrintable(path), image.width(), image.height());
                }
                app.quit();
            });
        }
        const int code = app.exec();
        if (result == 0)
            result = code;
    }
    vq::endSharedInstances();
    return result;
}
