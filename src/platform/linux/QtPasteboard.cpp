#include "platform/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vq {

namespace {

// Through Qt's clipboard, which owns the CLIPBOARD selection for as long as the application runs
// and answers other clients' requests for it.
class QtPasteboard final : public Pasteboard {
public:
    void setText(const QString& text) override { write(text, false); }
    void setSecretText(const QString& text) override { write(text, true); }

private:
    static void write(const QString& text, bool secret)
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            return; // no GUI application: nothing to write to
        auto* data = new QMimeData;
        data->setText(text);
        if (secret)
            data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
        clipboard->setMimeData(data, QClipboard::Clipboard);
    }
};

} // namespace

std::shared_ptr<Pasteboard> makePasteboard() { return std::make_shared<QtPasteboard>(); }

} // namespace vq
