// The save dialog for a picture the application made: it opens on the suggested name without
// holding the application up, writes a PNG where the person chose, and writes nothing on cancel.
#include "platform/ImageSaver.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq;

namespace {

QFileDialog* openDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

QImage picture()
{
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::darkGreen);
    return image;
}

TEST(ImageSaverTest, ThePersonsChoiceGetsAPngAndACancelGetsNothing)
{
    QTemporaryDir dir;
    const std::shared_ptr<ImageSaver> saver = makeImageSaver();

    saver->offer(picture(), QStringLiteral("score card.png"));
    QFileDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr) << "the dialog opens and the call returned";
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    ASSERT_FALSE(dialog->selectedFiles().isEmpty());
    EXPECT_TRUE(dialog->selectedFiles().first().endsWith(QStringLiteral("/score card.png")));
    const QString path = dir.filePath(QStringLiteral("kept.png"));
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();
    QImage saved;
    ASSERT_TRUE(saved.load(path, "PNG"));
    EXPECT_EQ(saved.size(), QSize(40, 20));

    saver->offer(picture(), QStringLiteral("other.png"));
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(dir.filePath(QStringLiteral("never.png")));
    dialog->reject();
    QCoreApplication::processEvents(); // what the answer queued
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("never.png"))));
}

} // namespace
