/*
 * Takes text that another application hands over and passes it to one of two callbacks, one for
 * proofreading and one for the three rewrites. The public constructor with a flow builds those
 * callbacks around it and makes the bus itself; the other constructor takes both from the caller.
 * After registerProvider() each bus request arrives in handle(), which answers a blank text
 * itself.
 */
#include "transforms/ProofreadService.h"

#include "core/Characters.h"
#include "core/Localized.h"
#include "transforms/TransformFlow.h"

namespace vq {

ProofreadService::ProofreadService(Logger logger, TransformFlow& flow, QObject* parent)
    : ProofreadService(std::move(logger),
                       Entries{[&flow](const QString& text) { flow.beginProofread(text); },
                               [&flow](TransformKind kind, const QString& text) { flow.beginTransform(kind, text); }},
                       makeTextServices(), parent)
{ }

ProofreadService::ProofreadService(Logger logger, Entries entries, std::unique_ptr<TextServices> bus, QObject* parent)
    : QObject(parent), m_log(std::move(logger)), m_entries(std::move(entries)), m_bus(std::move(bus))
{ }

ProofreadService::~ProofreadService() = default;

void ProofreadService::registerProvider()
{
    // Without a bus nothing is published, and handle() can still be called directly. The published
    // callback holds `this`.
    if (m_bus)
        m_bus->publish([this](TextServices::Method method, const QString& text) { return handle(method, text); });
}

std::optional<QString> ProofreadService::handle(TextServices::Method method, const QString& text)
{
    const bool proofreading = method == TextServices::Method::proofread;
    if (text.trimmed().isEmpty())
        return localized(proofreading ? "proofread.service.noText" : "transform.service.noText");
    // The count is for the log lines, which give the length of the text and not its content.
    const qsizetype count = Characters::count(text);
    if (proofreading) {
        m_log.info("Proofread requested by another application (", count, " chars)");
        m_entries.proofread(text);
        return std::nullopt;
    }
    // The last branch takes every method not named before it, so a method added to the enum would
    // run as nativize until it gets a case here.
    const TransformKind kind = method == TextServices::Method::polish ? TransformKind::polish
        : method == TextServices::Method::prompt                      ? TransformKind::prompt
                                                                      : TransformKind::nativize;
    m_log.info("Transform ", toWire(kind), " requested by another application (", count, " chars)");
    m_entries.transform(kind, text);
    return std::nullopt;
}

} // namespace vq
