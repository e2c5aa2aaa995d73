/*
 * Builds the tab row from the style categories plus cleanup, and finds a tab by comparing ids
 * along that row. A tab without a category is the cleanup tab.
 */
#include "style/StyleTab.h"

#include "core/Localized.h"

namespace vq {

const QList<StyleTab>& StyleTab::all()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QList<StyleTab> tabs = [] {
        QList<StyleTab> list;
        for (StyleCategory c : StyleCategory::allCases())
            list.append(category(c));
        list.append(cleanup());
        return list;
    }();
    return tabs;
}

std::optional<StyleTab> StyleTab::fromId(const QString& id)
{
    for (const StyleTab& tab : all())
        if (tab.id() == id)
            return tab;
    return std::nullopt;
}

QString StyleTab::id() const { return m_category ? toWire(*m_category) : QStringLiteral("cleanup"); }

QString StyleTab::title() const { return m_category ? m_category->title() : localized("style.tab.cleanup"); }

} // namespace vq
