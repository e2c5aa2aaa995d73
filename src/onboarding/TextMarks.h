#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QTextDocument;

namespace vq {

class MarkPainter;

// Colours marked runs of a plain text in a read-only TextEdit: each run gets `fill` behind it and
// `ink` for its letters. The text stays plain (nothing in it is read as markup), so a person's
// own words can be marked safely. Main thread.
class TextMarks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The TextEdit's textDocument.
    Q_PROPERTY(QQuickTextDocument* document READ document WRITE setDocument NOTIFY changed)
    // The runs: maps of "start" and "length" in UTF-16 positions of the text.
    Q_PROPERTY(QVariantList marks READ marks WRITE setMarks NOTIFY changed)
    Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY changed)
    Q_PROPERTY(QColor ink READ ink WRITE setInk NOTIFY changed)
public:
    struct Run {
        int start = 0;
        int length = 0;
    };

    explicit TextMarks(QObject* parent = nullptr);
    ~TextMarks() override;

    QQuickTextDocument* document() const { return m_document; }
    void setDocument(QQuickTextDocument* document);
    QVariantList marks() const { return m_marks; }
    void setMarks(const QVariantList& marks);
    QColor fill() const { return m_fill; }
    void setFill(const QColor& fill);
    QColor ink() const { return m_ink; }
    void setInk(const QColor& ink);

    // Marks a document directly (what the TextEdit's document gets).
    void attach(QTextDocument* document);
    QList<Run> runs() const;

Q_SIGNALS:
    void changed();

private:
    void repaint();

    QPointer<QQuickTextDocument> m_document;
    QVariantList m_marks;
    QColor m_fill;
    QColor m_ink;
    QPointer<MarkPainter> m_painter;
};

} // namespace vq
