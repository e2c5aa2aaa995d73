#include "diagnostics/Diagnostics.h"

#include "core/Shared.h"
#include "core/Defaults.h"

#include <QUuid>

namespace vq {

void Diagnostics::reportAudioStartFailure(const QList<AudioStartFailure>&, const std::optional<QString>&) {}

QString Diagnostics::installId()
{
    const QString key = QStringLiteral("diagnostics.installId");
    Defaults& defaults = Defaults::shared();
    if (const auto stored = defaults.string(key); stored && !stored->isEmpty())
        return *stored;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    defaults.set(key, id);
    return id;
}

Diagnostics& Diagnostics::shared() { return Shared<Diagnostics>::get(); }


} // namespace vq
