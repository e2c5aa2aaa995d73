#pragma once

#include "platform/Pasteboard.h"

#include <QStringList>

namespace vq::test {

// Keeps every text written, newest last.
class FakePasteboard final : public Pasteboard {
public:
    void setText(const QString& text) override
    {
        writes.append(text);
        ++changes;
    }
    quint64 changeCount() override { return changes; }
    void setSecretText(const QString& text) override { secretWrites.append(text); }
    QStringList writes;
    QStringList secretWrites;
    quint64 changes = 0; // a test that plays another application's copy counts it here
};

} // namespace vq::test
