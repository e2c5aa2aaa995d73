/*
 * Supplies the update policy's callbacks with real windows, the browser and the network. Questions
 * block in a modal box and answer with a button's index, while the feed is read by a coroutine
 * that answers later.
 */
#include "update/UpdateDesktop.h"

#include "core/KeptTasks.h"
#include "platform/AppActivation.h"
#include "service/Env.h"
#include "update/UpdateDownload.h"
#include "update/UpdateEngine.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>

namespace vq {

namespace {
// The parameters are taken by value so that they live in the coroutine's frame while it waits. A
// failed read answers nullopt, an empty body still a value.
QCoro::Task<void> readFeed(QUrl url, std::function<void(std::optional<QByteArray>)> done)
{
    QByteArray body;
    QBuffer buffer(&body);
    buffer.open(QIODevice::WriteOnly);
    const UpdateResult<qint64> got = co_await UpdateDownload::get(
        url, &buffer, {UpdateEngine::kFeedMaxBytes, UpdateEngine::kFeedTimeoutMs});
    done(got ? std::optional<QByteArray>(body) : std::nullopt);
}
} // namespace

BackgroundUpdate::Desktop UpdateDesktop::live(AppActivation& activation, std::function<bool()> mainWindowVisible)
{
    BackgroundUpdate::Desktop desktop;
    // Each window below brings itself forward.
    desktop.mainWindowVisible = std::move(mainWindowVisible);
    // `activation` is held by reference and must outlive the returned desktop.
    desktop.ask = [&activation](const BackgroundUpdate::Question& question, std::function<void(int)> answered) {
        // The title may carry a version from the feed: plain text only.
        QMessageBox box(QMessageBox::Information, question.title, question.title);
        box.setTextFormat(Qt::PlainText);
        box.setInformativeText(question.message);
        QList<QAbstractButton*> buttons;
        for (const QString& title : question.buttons)
            buttons.append(box.addButton(title, buttons.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole));
        // Creates the native window now; before that windowHandle() would be null.
        box.winId();
        activation.activate(box.windowHandle());
        box.exec();
        // The index follows the order of question.buttons, and is -1 when the clicked button is
        // not among them.
        answered(int(buttons.indexOf(box.clickedButton())));
    };
    desktop.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    desktop.fetchFeed = [](const QUrl& url, std::function<void(std::optional<QByteArray>)> done) {
        // Static, because the lambda returns while the read may still be waiting.
        static KeptTasks tasks;
        tasks.add(readFeed(url, std::move(done)));
    };
    desktop.siteUrl = Env::siteURL();
    return desktop;
}

} // namespace vq
