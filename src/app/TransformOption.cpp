/*
 * Reads the transform a launcher asks for out of the raw argument list. One pass finds the option
 * and stops with a refusal at a second one; only then is the argument after it compared with the
 * table of names. The outcomes stay apart: no value when the option is absent, a method when the
 * name matches, a fixed refusal text otherwise.
 */
#include "app/TransformOption.h"

namespace vq::TransformOption {

namespace {

constexpr char kOption[] = "--transform";

constexpr std::pair<const char*, TextServices::Method> kNames[] = {{"proofread", TextServices::Method::proofread},
                                                                   {"polish", TextServices::Method::polish},
                                                                   {"prompt", TextServices::Method::prompt},
                                                                   {"nativize", TextServices::Method::nativize}};

QString usage() { return QStringLiteral("--transform takes proofread, polish, prompt or nativize"); }

} // namespace

std::optional<Result<TextServices::Method, QString>> parse(const QList<QByteArray>& arguments)
{
    qsizetype at = -1;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != kOption && !arguments[i].startsWith(QByteArray(kOption) + '='))
            continue;
        // Two requests in one launch would make one of them a guess.
        if (at >= 0)
            return Result<TextServices::Method, QString>(QStringLiteral("--transform is given more than once"));
        at = i;
    }
    if (at < 0)
        return std::nullopt;
    // "--transform=polish" is refused like a missing name: the name is the next argument.
    const QByteArray name = arguments[at] == kOption ? arguments.value(at + 1) : QByteArray();
    // A missing name arrives here as an empty array, since value() past the end returns a default
    // one. It matches no entry and falls through to the usage text.
    for (const auto& [text, method] : kNames)
        if (name == text)
            return Result<TextServices::Method, QString>(method);
    return Result<TextServices::Method, QString>(usage());
}

} // namespace vq::TransformOption
