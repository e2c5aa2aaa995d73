/*
 * Saves a picture as a PNG through a file dialog that does not block the caller. An offer opens
 * the dialog and returns at once; the file is written later, when the dialog reports the chosen
 * path. A saver has at most one dialog open, as a new offer replaces the last.
 */
#include "platform/ImageSaver.h"

#include "core/Localized.h"
#include "core/Logger.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

namespace vq {

namespace {

// Qt's own save dialog, not modal: the application goes on while it is open.
class DialogImageSaver final : public ImageSaver {
public:
    ~DialogImageSaver() override { delete m_dialog; }

    void offer(const QImage& image, const QString& suggestedName) override
    {
        // Closing deletes the dialog, which also nulls this QPointer, so the delete meets either a
        // dialog still open or null, where it does nothing.
        delete m_dialog;
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        auto* dialog = new QFileDialog(nullptr, localized("report.share.save.title"),
                                       QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(suggestedName),
                                       QStringLiteral("PNG (*.png)"));
        dialog->setObjectName(QStringLiteral("imageSaveDialog"));
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setDefaultSuffix(QStringLiteral("png"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The image is captured by value because the caller's reference may be gone by the time a
        // path is chosen. Capturing `this` holds because the destructor deletes the dialog, and
        // the connection with it.
        QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [this, image](const QString& path) {
            if (!image.save(path, "PNG"))
                m_log.error("Could not save the picture as ", priv(path));
        });
        m_dialog = dialog;
        dialog->open();
    }

private:
    QPointer<QFileDialog> m_dialog;
    Logger m_log{QStringLiteral("ImageSaver")};
};

} // namespace

std::shared_ptr<ImageSaver> makeImageSaver() { return std::make_shared<DialogImageSaver>(); }

} // namespace vq
