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
    ~QtPasteboard() override { QObject::disconnect(m_counting); }

    void setText(const QString& text) override { write(text, false); }
    void setSecretText(const QString& text) override { write(text, true); }
    void setImage(const QImage& image) override
    {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setImage(image, QClipboard::Clipboard);
    }

    quint64 changeCount() override
    {
        // Counting starts with the first question: only differences between readings matter.
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard && !m_counting) {
            m_counting = QObject::connect(clipboard, &QClipboard::changed, clipboard, [this](QClipboard::Mode mode) {
                if (mode == QClipboard::Clipboard)
                    ++m_changes;
            });
        }
        return m_changes;
    }

private:
    static void write(const QString& text, bool secret)
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            return; // no GUI application: nothing to write to
        auto* data = new QMimeData;
        data->setText(text);
        // Clipboard managers that read this hint leave the entry out of their history.
        if (secret)
            data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
        clipboard->setMimeData(data, QClipboard::Clipboard);
    }

    QMetaObject::Connection m_counting;
    quint64 m_changes = 0;
};

} // namespace

std::shared_ptr<Pasteboard> makePasteboard() { return std::make_shared<QtPasteboard>(); }

} // namespace vq
