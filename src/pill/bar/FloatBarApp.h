#pragma once

#include "style/WritingStyle.h"

#include <QImage>
#include <QString>

#include <optional>

namespace vq {

// The application in front, as the bar shows and acts on it.
struct FloatBarApp {
    std::optional<QString> bundleId;
    QString name;
    QImage icon; // null without an icon
    StyleCategory category = StyleCategory::other;

    friend bool operator==(const FloatBarApp& a, const FloatBarApp& b)
    {
        return a.bundleId == b.bundleId && a.name == b.name && a.icon == b.icon && a.category == b.category;
    }
};

} // namespace vq
