#pragma once

#include "platform/Pasteboard.h"

#include <QStringList>

namespace vq::test {

// Keeps every text written, newest last.
class FakePasteboard final : public Pasteboard {
public:
    void setText(const QString& text) override { writes.append(text); }
    void setSecretText(const QString& text) override { secretWrites.append(text); }
    QStringList writes;
    // The texts written as secrets, newest last.
    QStringList secretWrites;
};

} // namespace vq::test
