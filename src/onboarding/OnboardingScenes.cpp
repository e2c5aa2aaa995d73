/*
 * Supplies the text for the walkthrough's drawn scenes, looking up door samples by the door's wire
 * name.
 */
#include "onboarding/OnboardingScenes.h"

#include "navigation/FirstDoor.h"

#include <QTextBoundaryFinder>

namespace vq {

QString OnboardingScenes::initial(const QString& name)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    // Cuts at a grapheme boundary, not after one code unit: "e" followed by a combining accent
    // gives 2, so the accent stays with its letter.
    const qsizetype end = graphemes.toNextBoundary();
    return end > 0 ? name.left(end) : QString();
}

QString OnboardingScenes::doorCaption(const QString& door)
{
    const auto d = fromWire<FirstDoor>(door);
    return d ? u'\u201C' + doorLook(*d).said + u'\u201D' : QString();
}

QString OnboardingScenes::doorTyped(const QString& door)
{
    const auto d = fromWire<FirstDoor>(door);
    return d ? doorLook(*d).typed : QString();
}

QString OnboardingScenes::doorTypedMarkup(const QString& door, const QColor& caret)
{
    const auto d = fromWire<FirstDoor>(door);
    if (!d)
        return {};
    // Escaping has to come first, or the <br> tags would be escaped too.
    return doorLook(*d).typed.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
        QStringLiteral("\u2009<font color=\"%1\">\u258F</font>").arg(caret.name());
}

} // namespace vq
