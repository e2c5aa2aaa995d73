/*
 * Answers questions about a transform from one constant table and converts between the two
 * transform enums. The title functions find their row by value and then either localise its key or
 * return its fixed text. The conversions go through the wire word the enums share, not through
 * their numbers, which differ.
 */
#include "navigation/Transform.h"

#include "core/Localized.h"

namespace vq::Transforms {

namespace {

struct Texts {
    Transform transform;
    const char* title;
    const char* tagline;
    const char* blurb;
    const char* serviceTitle;
};

// Rows are found by value, so their order is free. QT_TRID_NOOP marks a key for translation tools
// and leaves the string unchanged; the service titles go without it because they are not
// translated.
constexpr Texts kTexts[] = {
    {Transform::proofread, QT_TRID_NOOP("transform.proofread.title"), QT_TRID_NOOP("transform.proofread.tagline"),
     QT_TRID_NOOP("transform.proofread.blurb"), "Proofread with Voxquill"},
    {Transform::polish, QT_TRID_NOOP("transform.polish.title"), QT_TRID_NOOP("transform.polish.tagline"),
     QT_TRID_NOOP("transform.polish.blurb"), "Polish with Voxquill"},
    {Transform::prompt, QT_TRID_NOOP("transform.prompt.title"), QT_TRID_NOOP("transform.prompt.tagline"),
     QT_TRID_NOOP("transform.prompt.blurb"), "Turn into a Prompt with Voxquill"},
    {Transform::nativize, QT_TRID_NOOP("transform.nativize.title"), QT_TRID_NOOP("transform.nativize.tagline"),
     QT_TRID_NOOP("transform.nativize.blurb"), "Native-ize with Voxquill"},
};

const Texts& textsOf(Transform transform)
{
    for (const Texts& row : kTexts)
        if (row.transform == transform)
            return row;
    // A value without a row gets the proofreading texts, so the returned reference is valid for
    // any input.
    return kTexts[0];
}

} // namespace

QString title(Transform transform) { return localized(textsOf(transform).title); }
QString tagline(Transform transform) { return localized(textsOf(transform).tagline); }
QString blurb(Transform transform) { return localized(textsOf(transform).blurb); }
QString serviceTitle(Transform transform) { return QString::fromLatin1(textsOf(transform).serviceTitle); }

// Polish is 1 in one enum and 0 in the other, yet both spell it "polish"; "proofread" has no row
// among the kinds.
std::optional<TransformKind> kindOf(Transform transform) { return fromWire<TransformKind>(toWire(transform)); }

Transform transformOf(TransformKind kind) { return fromWire<Transform>(toWire(kind)).value_or(Transform::polish); }

} // namespace vq::Transforms
