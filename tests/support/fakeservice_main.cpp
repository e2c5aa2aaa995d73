// The fake service as a program of its own, for end-to-end runs:
//   fakeservice [--port N] [--script routes.json] [--log requests.jsonl]
// Prints "listening on http://127.0.0.1:<port>" once it listens, then one JSON line per request
// (method, path, query, headers, body size, part names; for a streamed transcription the size
// and SHA-256 of the stream assembled from its slices and tail) to the log file or standard
// output.
#include "support/FakeService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

using namespace vq::test;

namespace {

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
    // A streamed transcription: the stream as assembled from its slices and tail.
    if (const FormPart* upload = r.part("uploadId")) {
        if (const auto stream = service.assembled(QString::fromUtf8(upload->body))) {
            line.insert(QStringLiteral("streamBytes"), stream->size());
            line.insert(QStringLiteral("streamSha256"),
                        QString::fromLatin1(QCryptographicHash::hash(*stream, QCryptographicHash::Sha256).toHex()));
        }
    }
    return line;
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
    parser.addOptions({portOption, scriptOption, logOption});
    parser.process(app);

    FakeService service;
    if (parser.isSet(scriptOption)) {
        QFile file(parser.value(scriptOption));
        if (!file.open(QIODevice::ReadOnly)) {
            fprintf(stderr, "fakeservice: cannot read %s\n", qPrintable(file.fileName()));
            return 2;
        }
        QJsonParseError parseError{};
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
        if (!doc.isObject()) {
            fprintf(stderr, "fakeservice: the script is not a JSON object (%s)\n", qPrintable(parseError.errorString()));
            return 2;
        }
        if (const auto problem = service.loadScript(doc.object())) {
            fprintf(stderr, "fakeservice: %s\n", qPrintable(*problem));
            return 2;
        }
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

    service.setObserver([&log, &service](const RecordedRequest& r) {
        log.write(QJsonDocument(describe(service, r)).toJson(QJsonDocument::Compact) + '\n');
        log.flush();
    });
    // SIGTERM and SIGINT end the program as they are: every line is already flushed.
    return app.exec();
}
