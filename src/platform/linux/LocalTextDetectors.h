#pragma once

#include "platform/LazyModule.h"
#include "platform/TextDetectors.h"

#include <QSet>

#include <memory>

namespace vq {

// The detectors of this desktop. Names: runs of capitalised words that do not open a sentence and
// whose lower-case form is not a word of the system's English word list (Debian's wamerican), so
// "Paris" is a name and "Street" is not. Phones: libphonenumber's matcher, for the region of the
// interface language, in a library of its own loaded at the first search (PhoneNumberModule). Links: a scheme and
// "://", or "www."; a "mailto:" link is a mail link. Addresses: a house number, then capitalised words ending in a
// street word ("12 Baker Street").
class LocalTextDetectors final : public TextDetectors {
public:
    static constexpr const char* kWordList = "/usr/share/dict/american-english";

    // `wordList`: the file of the word list; `region`: the phone region ("US"; empty: the
    // interface language's); `moduleFolders`: where the phone-number matcher's library lies
    // (none: the program's standard folders).
    explicit LocalTextDetectors(QString wordList = QString::fromLatin1(kWordList), QString region = {},
                                QStringList moduleFolders = {});

    std::optional<QList<Found>> names(const QString& text) const override;
    std::optional<QList<Found>> data(const QString& text) const override;
    QString dataUnavailable() const override;

private:
    QString m_wordListPath;
    QString m_region;
    std::shared_ptr<LazyModule> m_phoneModule;
    // Loaded on first use; shared by every detector of the same file.
    std::shared_ptr<const QSet<QString>> words() const;
};

} // namespace vq
