#pragma once

#include "dictionary/DictionaryPageModel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vq {

// Makes the dictionary page's model for each visit: the view state lives as long as the page
// that shows it, and only the banner's dismissal (in the defaults) outlasts it.
class DictionaryPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
public:
    DictionaryPages(TermStore& store, LearningSettings& settings, Defaults& defaults, DictionaryPageModel::Links links,
                    Clock& clock = Clock::shared(), QObject* parent = nullptr);

    // A fresh model owned by `page`, which ends it.
    Q_INVOKABLE vq::DictionaryPageModel* make(QObject* page);

public Q_SLOTS:
    // Somebody signed in or out: every page made follows.
    void accountChanged() { Q_EMIT accountDidChange(); }

Q_SIGNALS:
    void accountDidChange();

private:
    TermStore& m_store;
    LearningSettings& m_settings;
    Defaults& m_defaults;
    DictionaryPageModel::Links m_links;
    Clock& m_clock;
};

} // namespace vq
