#pragma once

#include "platform/Pasteboard.h"

#include <QStringList>

namespace vq::test {

// Keeps every text written, newest last.
class FakePasteboard final : public Pasteboard {
public:
    void setText(const QString& text) override { writes.append(text); }
    QStringList writes;
};

} // namespace vq::test
