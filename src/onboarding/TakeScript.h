#pragma once

#include <QString>
#include <QStringList>

namespace vq::TakeScript {

// Keeps a sample sentence's foreign phrases whole when the text wraps.

// The phrase made unbreakable: in an unspaced script its characters joined by word joiners
// (U+2060), else its blanks turned into no-break spaces.
QString unbroken(const QString& phrase);

struct Kept {
    QString text;
    QStringList pieces; // the unbroken phrases, in the order given

    friend bool operator==(const Kept&, const Kept&) = default;
};

// Every occurrence of each phrase, in order, replaced by its unbroken form.
Kept kept(const QString& text, const QStringList& phrases);

} // namespace vq::TakeScript
