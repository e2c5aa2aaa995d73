#pragma once

#include "audio/Transcription.h"
#include "core/Task.h"
#include "history/HistoryStore.h"
#include "service/ClientError.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace vq {

class ServerClient;

// A stored take's recording sent again for its transcription, as the history list's retry does:
// the first attempt, neither coached nor kept by the service, with the person's settings as they
// are now and the metadata of the application the take was dictated into. The answer is the
// transcript as the history keeps it: an empty text when nothing was said, and no raw text when
// the translation failed.
namespace RetryTranscription {

// What a retry reads from the settings at the moment it starts.
struct Preferences {
    FormattingLevel format = FormattingLevel::off;
    bool translate = false;
    WritingStyles styles;
    QMap<QString, StyleCategory> styleApps;
    QStringList languages;
};

QCoro::Task<ServiceResult<HistoryStore::Transcript>> transcribe(ServerClient& client, QByteArray wav,
                                                                std::optional<DictationMeta> meta,
                                                                Preferences preferences, CancelToken token);

} // namespace RetryTranscription

} // namespace vq
