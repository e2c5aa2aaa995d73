#include "service/TraceTag.h"

#include <QStringList>

namespace vq {

namespace {
// Qt leaves the attributes from User on to applications.
constexpr auto kAttribute = QNetworkRequest::Attribute(QNetworkRequest::User + 19);
} // namespace

void TraceTag::applyTo(ServiceRequest& request) const
{
    request.request.setAttribute(kAttribute, QStringList{take, leg});
}

std::optional<TraceTag> TraceTag::of(const ServiceRequest& request)
{
    const QStringList pair = request.request.attribute(kAttribute).toStringList();
    if (pair.size() != 2)
        return std::nullopt;
    return TraceTag{pair.at(0), pair.at(1)};
}

} // namespace vq
