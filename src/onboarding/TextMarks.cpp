/*
 * Colours character runs in a text document through a syntax highlighter that keeps a reference
 * back to the marks object and reads its colours and runs afresh for each block. The setters store
 * the new value before repainting, since the repaint reads it from there, and emit changed last;
 * setting an equal value does nothing. Attaching another document replaces the painter.
 */
#include "onboarding/TextMarks.h"

#include <QQuickTextDocument>
#include <QSyntaxHighlighter>
#include <QTextDocument>

#include <algorithm>

namespace vq {

// Paints the runs block by block, as the document lays its text out.
class MarkPainter : public QSyntaxHighlighter {
public:
    MarkPainter(QTextDocument* document, const TextMarks& marks) : QSyntaxHighlighter(document), m_marks(marks) { }

protected:
    void highlightBlock(const QString& text) override
    {
        const int from = currentBlock().position();
        const int to = from + int(text.size());
        QTextCharFormat format;
        if (m_marks.fill().isValid())
            format.setBackground(m_marks.fill());
        if (m_marks.ink().isValid())
            format.setForeground(m_marks.ink());
        // Runs count from the start of the document, formats from the start of the block. For a
        // block at 10 with 5 characters, a run at 8 of length 4 is cut to 10 to 12 and painted at
        // offset 0, length 2.
        for (const TextMarks::Run& run : m_marks.runs()) {
            const int start = std::max(run.start, from);
            const int end = std::min(run.start + run.length, to);
            if (start < end)
                setFormat(start - from, end - start, format);
        }
    }

private:
    const TextMarks& m_marks;
};

TextMarks::TextMarks(QObject* parent) : QObject(parent) { }

TextMarks::~TextMarks()
{
    // The painter belongs to the document; it must not read these marks once they are gone.
    delete m_painter;
}

void TextMarks::setDocument(QQuickTextDocument* document)
{
    if (m_document == document)
        return;
    m_document = document;
    attach(document ? document->textDocument() : nullptr);
    Q_EMIT changed();
}

void TextMarks::attach(QTextDocument* document)
{
    // The document is the painter's parent and may have deleted it already; the QPointer is then
    // null and the delete does nothing.
    delete m_painter;
    if (document)
        m_painter = new MarkPainter(document, *this);
}

void TextMarks::setMarks(const QVariantList& marks)
{
    if (m_marks == marks)
        return;
    m_marks = marks;
    repaint();
    Q_EMIT changed();
}

void TextMarks::setFill(const QColor& fill)
{
    if (m_fill == fill)
        return;
    m_fill = fill;
    repaint();
    Q_EMIT changed();
}

void TextMarks::setInk(const QColor& ink)
{
    if (m_ink == ink)
        return;
    m_ink = ink;
    repaint();
    Q_EMIT changed();
}

QList<TextMarks::Run> TextMarks::runs() const
{
    QList<Run> runs;
    for (const QVariant& mark : m_marks) {
        const QVariantMap map = mark.toMap();
        const int start = map.value(QStringLiteral("start")).toInt();
        const int length = map.value(QStringLiteral("length")).toInt();
        // A missing key reads as 0, so a map without a length is dropped and one without a start
        // begins at 0.
        if (start >= 0 && length > 0)
            runs.append({start, length});
    }
    return runs;
}

void TextMarks::repaint()
{
    if (m_painter)
        m_painter->rehighlight();
}

} // namespace vq
