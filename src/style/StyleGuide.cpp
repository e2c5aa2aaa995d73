/*
 * Walks through one style question per category, between an opening and a closing page. The step
 * number alone decides the page, and every change of step or pick goes through refresh, which
 * refills the card and application models. Picks gather in a copy of the stored styles, and only
 * done writes them back. The navigator's overlay signal restarts the walk when the guide opens.
 */
#include "style/StyleGuide.h"

#include "core/Localized.h"
#include "kit/FrameTokens.h"
#include "kit/PageText.h"
#include "navigation/Navigator.h"
#include "style/AppStyleTable.h"
#include "style/StyleCards.h"
#include "style/StyleSettings.h"
#include "style/StyleTab.h"

namespace vq {

namespace {

// Nothing is returned on both sides of the questions, so callers that must tell the opening page
// from the closing one check for a negative step first.
std::optional<StyleCategory> questionAt(int step)
{
    const auto steps = StyleCategory::allCases();
    if (step < 0 || step >= int(steps.size()))
        return std::nullopt;
    return steps[size_t(step)];
}

} // namespace

StyleGuide::StyleGuide(StyleSettings& settings, Navigator& navigator, Links links, QObject* parent)
    : QObject(parent), m_settings(settings), m_navigator(navigator), m_links(std::move(links))
{
    restart();
    // Each opening of the overlay is a new walk.
    connect(&m_navigator, &Navigator::overlayChanged, this, [this] {
        // Only the change from closed to open restarts the walk; another overlay signal while the
        // guide stays open must not discard the picks.
        const bool open = m_navigator.overlay() && m_navigator.overlay()->kind == WindowOverlay::Kind::styleGuide;
        if (open && !m_open)
            restart();
        m_open = open;
    });
}

void StyleGuide::restart()
{
    // A copy, so picks leave the settings untouched until done().
    m_picks = m_settings.styles();
    m_step = m_navigator.styleGuideStartStep;
    refresh();
    Q_EMIT stepChanged();
}

QString StyleGuide::introTitle()
{
    // The product's name is not translated.
    return PageText::accentedMarkup(localized("style.guide.intro.title %@", QStringLiteral("Voxquill")),
                                    FrameTokens::accent());
}

QString StyleGuide::page() const
{
    if (m_step < 0)
        return QStringLiteral("intro");
    return questionAt(m_step) ? QStringLiteral("question") : QStringLiteral("finished");
}

QString StyleGuide::questionTitle() const
{
    // Indexed by StyleCategory::Value.
    static constexpr const char* keys[] = {QT_TRID_NOOP("style.guide.q.personal"), QT_TRID_NOOP("style.guide.q.work"),
                                           QT_TRID_NOOP("style.guide.q.email"), QT_TRID_NOOP("style.guide.q.other")};
    const auto category = questionAt(m_step);
    return category ? PageText::accented(QString::fromLatin1(keys[*category])) : QString();
}

QString StyleGuide::categoryId() const
{
    const auto category = questionAt(m_step);
    return category ? toWire(*category) : QString();
}

void StyleGuide::setStep(int step)
{
    // The step isn't clamped: back from question 0 gives -1, the opening page, and next from the
    // last question gives the closing page.
    m_step = step;
    // Refreshed before the signal, so that whoever reacts to stepChanged already finds the new
    // question's cards.
    refresh();
    Q_EMIT stepChanged();
}

void StyleGuide::pick(const QString& choice)
{
    const auto category = questionAt(m_step);
    const auto value = fromWire<StyleChoice>(choice);
    // Ignores a pick made outside the questions or with an unknown wire name.
    if (!category || !value)
        return;
    m_picks.setChoice(*category, *value);
    // Moves the selection to the picked card; the step stays, so stepChanged isn't sent.
    refresh();
}

void StyleGuide::done()
{
    // Stored before the overlay closes and the style page is brought up.
    m_settings.setStyles(m_picks);
    m_navigator.setOverlay(std::nullopt);
    m_navigator.setStyleTab(StyleTab::category(StyleCategory::personal));
    if (m_links.showStylePage)
        m_links.showStylePage();
}

void StyleGuide::accept()
{
    if (m_step < 0)
        start();
    else if (questionAt(m_step))
        next();
    else
        done();
}

void StyleGuide::refresh()
{
    const auto category = questionAt(m_step);
    if (!category) {
        // The opening and closing pages have no cards, so those of the last question are cleared.
        m_cards.setCards({});
        m_featured.setEntries({});
        return;
    }
    // Built from the picks and not the stored styles, so going back to a question shows what was
    // chosen in this walk.
    m_cards.setCards(StyleCards::ofCategory(*category, m_picks, m_links.signer ? m_links.signer() : QString(), true));
    QList<AppChipEntry> featured;
    for (const KnownApp& app : AppStyleTable::apps())
        if (app.featured && app.category == *category)
            featured.append(
                {app.id(), app.name, AppStyleTable::installedId(m_links.isInstalled, app), app.color, false});
    m_featured.setEntries(featured);
}

} // namespace vq
