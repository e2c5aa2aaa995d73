#pragma once

#include <QString>

namespace vq::test {

// Where a sentence of the walkthrough shows the dictate key's cap.
inline const QString kSlot = QString(QChar(0x0001));

} // namespace vq::test
