// vqprobe brief BEFORE AFTER [--hint inline|say|swap] [--in TEXT] [--shorten N]: the brief form
// of a finding, its form's name first and then its parts, each as a JSON string. With --in the
// before and after are first widened with the sentence around them; with --shorten the context
// is then cut to N words.
#include "coach/findings/Brief.h"
#include "core/WireValue.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <cstdio>

namespace vq::probe {

namespace {

// A JSON document holds an array or an object at its top level, not a bare string. The text is
// therefore wrapped in an array and the two brackets are cut off again: ["a"] is 5 bytes, and the
// 3 from index 1 are "a" with its quotes. Quotes and line breaks inside the text come out escaped,
// so the result stays on one line.
QString quoted(const QString& text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// The form is a variant, so at most one branch below adds parts. A form that none of them matches
// prints as its name alone.
QString describe(const Brief& brief)
{
    QStringList parts{brief.formName()};
    const auto part = [&](const char* name, const QString& text) {
        parts.append(QLatin1String(name) + QLatin1Char('=') + quoted(text));
    };
    if (const auto* in = std::get_if<Brief::Inline>(&brief.form)) {
        part("lead", in->lead);
        part("struck", in->struck);
        part("fix", in->fix);
        part("tail", in->tail);
    } else if (const auto* say = std::get_if<Brief::Say>(&brief.form)) {
        part("text", say->text);
    } else if (const auto* drop = std::get_if<Brief::Drop>(&brief.form)) {
        part("text", drop->text);
    } else if (const auto* insert = std::get_if<Brief::Insert>(&brief.form)) {
        // Indexed by the numeric value of the run's mark, so the order here must match the order
        // of that enum, and a new mark needs an entry here.
        static const char* const marks[] = {"kept", "added", "punctuation"};
        for (const Brief::Run& run : insert->runs)
            part(marks[int(run.mark)], run.text);
    } else if (const auto* swap = std::get_if<Brief::Swap>(&brief.form)) {
        part("before", swap->before);
        part("after", swap->after);
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

// Returns 0 after printing the brief and 2 for wrong arguments, with the reason on stderr.
int brief(const QStringList& args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("before"), QStringLiteral("What was said."));
    parser.addPositionalArgument(QStringLiteral("after"), QStringLiteral("The suggestion."));
    parser.addOption({QStringLiteral("hint"), QStringLiteral("inline, say or swap."), QStringLiteral("H")});
    parser.addOption({QStringLiteral("in"), QStringLiteral("The text around the finding."), QStringLiteral("TEXT")});
    parser.addOption({QStringLiteral("shorten"), QStringLiteral("Context words to keep."), QStringLiteral("N")});
    // The parser takes the first entry as the program's name, hence the one put in front. On an
    // unknown option or a missing value, process() prints the error and ends the program itself.
    parser.process(QStringList{QStringLiteral("vqprobe brief")} + args);
    const QStringList texts = parser.positionalArguments();
    if (texts.size() != 2) {
        std::fprintf(stderr, "vqprobe: brief wants BEFORE and AFTER\n");
        return 2;
    }
    // Stays empty without --hint; a word that is no known form is refused rather than ignored.
    std::optional<BriefForm> hint;
    if (parser.isSet(QStringLiteral("hint"))) {
        hint = fromWire<BriefForm>(parser.value(QStringLiteral("hint")));
        if (!hint) {
            std::fprintf(stderr, "vqprobe: --hint is inline, say or swap\n");
            return 2;
        }
    }
    // Empty means that --in was not given, which is kept apart from --in with an empty text.
    const std::optional<QString> around = parser.isSet(QStringLiteral("in"))
        ? std::optional(parser.value(QStringLiteral("in")))
        : std::nullopt;
    // The order counts: the texts are widened before the brief is made from them, and shortening
    // works on the finished brief.
    const Brief::Texts widened = Brief::widened(texts[0], texts[1], around);
    Brief made = Brief::make(widened.before, widened.after, hint);
    if (parser.isSet(QStringLiteral("shorten"))) {
        // toInt() gives 0 both for "0" and for text that is no number; only this flag tells them
        // apart.
        bool ok = false;
        const int keep = parser.value(QStringLiteral("shorten")).toInt(&ok);
        if (!ok) {
            std::fprintf(stderr, "vqprobe: --shorten wants a number of words\n");
            return 2;
        }
        made = made.shortened(keep);
    }
    std::printf("%s\n", describe(made).toUtf8().constData());
    return 0;
}

} // namespace vq::probe
