/*
 * Builds a page model per call from the references and links held here, and relays account changes
 * to each model still alive.
 */
#include "dictionary/DictionaryPages.h"

namespace vq {

DictionaryPages::DictionaryPages(TermStore& store, LearningSettings& settings, Defaults& defaults,
                                 DictionaryPageModel::Links links, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_settings(settings)
    , m_defaults(defaults)
    , m_links(std::move(links))
    , m_clock(clock)
{ }

DictionaryPageModel* DictionaryPages::make(QObject* page)
{
    auto* model = new DictionaryPageModel(m_store, m_settings, m_defaults, m_links, m_clock, page);
    // Qt drops the connection when either object is destroyed, so a closed page needs no
    // unregistering.
    connect(this, &DictionaryPages::accountDidChange, model, &DictionaryPageModel::accountChanged);
    return model;
}

} // namespace vq
#include "dictionary/LearningSettings.h"
