// vqprobe redact TEXT: the text as it is sent for scoring, its personal details taken out. Fails
// (exit 1) when a detector cannot run here, as the scoring then sends nothing.
#include "coach/Redactor.h"

#include <QStringList>

#include <cstdio>

namespace vq::probe {

int redact(const QStringList& args)
{
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: vqprobe redact TEXT\n");
        return 2;
    }
    const std::optional<QString> redacted = Redactor::redact(args.first(), TextDetectors::shared());
    if (!redacted) {
        std::fprintf(stderr, "the detectors cannot run here (is the word list installed?)\n");
        return 1;
    }
    std::printf("%s\n", qUtf8Printable(*redacted));
    return 0;
}

} // namespace vq::probe
