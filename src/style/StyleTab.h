#pragma once

#include "style/WritingStyle.h"

#include <QList>
#include <QString>

#include <optional>

namespace vq {

// A tab of the style page: one per style category, and the cleanup tab.
class StyleTab {
public:
    static StyleTab category(StyleCategory c) { return StyleTab(c); }
    static StyleTab cleanup() { return StyleTab(std::nullopt); }

    // The tab row's tabs: the four categories in their order, then cleanup.
    static const QList<StyleTab>& all();
    // The tab of an id ("personal", ..., "cleanup"), or nothing.
    static std::optional<StyleTab> fromId(const QString& id);

    // The category's wire name, or "cleanup".
    QString id() const;
    // The localised title: the category's title, or "style.tab.cleanup".
    QString title() const;
    // The category of a category tab.
    const std::optional<StyleCategory>& styleCategory() const { return m_category; }
    bool isCleanup() const { return !m_category; }

    bool operator==(const StyleTab& other) const { return m_category == other.m_category; }

private:
    explicit StyleTab(std::optional<StyleCategory> c) : m_category(c) { }
    std::optional<StyleCategory> m_category;
};

} // namespace vq
