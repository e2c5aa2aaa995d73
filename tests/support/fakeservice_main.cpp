// The fake service as a program of its own, for end-to-end runs:
//   fakeservice [--port N] [--script routes.json] [--log requests.jsonl] [--transcript TEXT]
//               [--save DIR] [--updates DIR] [--coach plain|gap] [--newcomer]
// Prints "listening on http://127.0.0.1:<port>" once it listens, then one JSON line per request
// (method, path, query, headers, body size, part names, the text fields of a form, a JSON body
// as "json"; for a streamed transcription the size and SHA-256 of the stream assembled from its
// slices and tail) to the log file or standard output. With --save, the audio of every transcription request is written
// to DIR: "<n>-file.wav" for a whole recording and "<n>-stream.pcm" for an assembled stream, n counting requests from
// 1, each file whole once it has its name. With --newcomer, the one account has neither finished
// the walkthrough nor consented until the client says it has.
#include "support/FakeService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include <cstdio>

using namespace vq::test;

namespace {

// The stream a streamed transcription request assembled, if any.
std::optional<QByteArray> assembledStream(const FakeService& service, const RecordedRequest& r)
{
    const FormPart* upload = r.part("uploadId");
    return upload ? service.assembled(QString::fromUtf8(upload->body)) : std::nullopt;
}

QJsonObject describe(const FakeService& service, const RecordedRequest& r)
{
    QJsonObject headers;
    for (const auto& [name, value] : r.headers)
        headers.insert(QString::fromUtf8(name), QString::fromUtf8(value));
    QJsonArray parts;
    for (const QByteArray& name : r.partNames())
        parts.append(QString::fromUtf8(name));
    QJsonObject line{{QStringLiteral("method"), QString::fromUtf8(r.method)},
                     {QStringLiteral("path"), r.path},
                     {QStringLiteral("query"), r.query.toString(QUrl::FullyEncoded)},
                     {QStringLiteral("headers"), headers},
                     {QStringLiteral("bodyBytes"), r.body.size()},
                     {QStringLiteral("parts"), parts}};
    if (const FormPart* tail = r.part("tail"))
        line.insert(QStringLiteral("tailBytes"), tail->body.size());
    // The form's short text fields (what the client said besides the audio).
    if (r.multipart) {
        QJsonObject fields;
        for (const FormPart& part : r.multipart->parts)
            if (!part.filename && part.name != "tail" && part.body.size() <= 4096)
                fields.insert(QString::fromUtf8(part.name), QString::fromUtf8(part.body));
        line.insert(QStringLiteral("fields"), fields);
    }
    // A JSON body as it came (a feedback report, an account change).
    if (r.header("Content-Type").value_or(QByteArray()).startsWith("application/json")) {
        const QJsonDocument body = QJsonDocument::fromJson(r.body);
        if (!body.isNull())
            line.insert(QStringLiteral("json"), body.isObject() ? QJsonValue(body.object()) : QJsonValue(body.array()));
    }
    // A streamed transcription: the stream as assembled from its slices and tail.
    if (const auto stream = assembledStream(service, r)) {
        line.insert(QStringLiteral("streamBytes"), stream->size());
        line.insert(QStringLiteral("streamSha256"),
                    QString::fromLatin1(QCryptographicHash::hash(*stream, QCryptographicHash::Sha256).toHex()));
    }
    return line;
}

bool saveFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Writes the audio of transcription request number `n` to `dir`.
void saveAudio(const FakeService& service, const RecordedRequest& r, int n, const QDir& dir)
{
    if (r.method != "POST" || r.path != QLatin1String("/api/v1/transcribe"))
        return;
    if (const FormPart* file = r.part("file")) {
        if (!saveFile(dir.filePath(QStringLiteral("%1-file.wav").arg(n)), file->body))
            fprintf(stderr, "fakeservice: cannot write to %s\n", qPrintable(dir.path()));
    }
    if (const auto stream = assembledStream(service, r)) {
        if (!saveFile(dir.filePath(QStringLiteral("%1-stream.pcm").arg(n)), *stream))
            fprintf(stderr, "fakeservice: cannot write to %s\n", qPrintable(dir.path()));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The fake Voxquill service on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: a free one)."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption scriptOption(QStringLiteral("script"), QStringLiteral("JSON file of scripted routes."),
                                          QStringLiteral("file"));
    const QCommandLineOption logOption(QStringLiteral("log"), QStringLiteral("Append one JSON line per request here."),
                                       QStringLiteral("file"));
    const QCommandLineOption transcriptOption(
        QStringLiteral("transcript"), QStringLiteral("The text every transcription answers."), QStringLiteral("text"));
    const QCommandLineOption saveOption(
        QStringLiteral("save"), QStringLiteral("Write the audio of every transcription request to this folder."),
        QStringLiteral("dir"));
    const QCommandLineOption updatesOption(
        QStringLiteral("updates"), QStringLiteral("Serve this folder's files (feed.xml, archives) at /updates/linux/."),
        QStringLiteral("dir"));
    const QCommandLineOption coachOption(
        QStringLiteral("coach"),
        QStringLiteral("The coach's answer: \"plain\" (the default) or \"gap\" (a gap aside)."),
        QStringLiteral("answer"));
    const QCommandLineOption newcomerOption(
        QStringLiteral("newcomer"),
        QStringLiteral("The account starts neither onboarded nor consented (any username and password sign in)."));
    parser.addOptions({portOption, scriptOption, logOption, transcriptOption, saveOption, updatesOption, coachOption,
                       newcomerOption});
    parser.process(app);

    FakeService service;
    if (parser.isSet(newcomerOption))
        service.account() = FakeAccount::newcomer();
    if (parser.isSet(transcriptOption))
        service.setTranscript(parser.value(transcriptOption));
    if (parser.value(coachOption) == u"gap")
        service.setCoachResult(coachResultWithGap());
    std::optional<QDir> saveDir;
    if (parser.isSet(saveOption)) {
        saveDir = QDir(parser.value(saveOption));
        if (!saveDir->mkpath(QStringLiteral("."))) {
            fprintf(stderr, "fakeservice: cannot make %s\n", qPrintable(saveDir->path()));
            return 2;
        }
    }
    if (parser.isSet(scriptOption)) {
        QFile file(parser.value(scriptOption));
        if (!file.open(QIODevice::ReadOnly)) {
            fprintf(stderr, "fakeservice: cannot read %s\n", qPrintable(file.fileName()));
            return 2;
        }
        QJsonParseError parseError{};
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
        if (!doc.isObject()) {
            fprintf(stderr, "fakeservice: the script is not a JSON object (%s)\n",
                    qPrintable(parseError.errorString()));
            return 2;
        }
        if (const auto problem = service.loadScript(doc.object())) {
            fprintf(stderr, "fakeservice: %s\n", qPrintable(*problem));
            return 2;
        }
    }
    if (parser.isSet(updatesOption) && service.serveUpdates(parser.value(updatesOption)) == 0) {
        fprintf(stderr, "fakeservice: no files to serve in %s\n", qPrintable(parser.value(updatesOption)));
        return 2;
    }
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535 || !service.start(quint16(port))) {
        fprintf(stderr, "fakeservice: cannot listen on 127.0.0.1:%s\n", qPrintable(parser.value(portOption)));
        return 1;
    }

    QFile log;
    if (parser.isSet(logOption)) {
        log.setFileName(parser.value(logOption));
        if (!log.open(QIODevice::Append)) {
            fprintf(stderr, "fakeservice: cannot write %s\n", qPrintable(log.fileName()));
            return 2;
        }
    } else {
        (void)log.open(stdout, QIODevice::WriteOnly);
    }
    printf("listening on %s\n", qPrintable(service.origin().toString()));
    fflush(stdout);

    int received = 0;
    service.setObserver([&log, &service, &saveDir, &received](const RecordedRequest& r) {
        ++received;
        if (saveDir)
            saveAudio(service, r, received, *saveDir);
        log.write(QJsonDocument(describe(service, r)).toJson(QJsonDocument::Compact) + '\n');
        log.flush();
    });
    // SIGTERM and SIGINT end the program as they are: every line is already flushed.
    return app.exec();
}
