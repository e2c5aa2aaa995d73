#include "onboarding/OnboardingScenes.h"

#include <QTextBoundaryFinder>

namespace vq {

QString OnboardingScenes::initial(const QString& name)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = graphemes.toNextBoundary();
    return end > 0 ? name.left(end) : QString();
}

} // namespace vq
