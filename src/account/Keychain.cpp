/*
 * Turns each call into a SecretRequest and the store's SecretResult back into a Read, a bool or a
 * status. Direct calls go through perform(), which chooses by `allowUI` between the store's own
 * perform() and a queued request waited for here. The queued forms return at once and answer
 * through a callback. Both kinds of read end in readOf(), so they judge an answer alike.
 */
#include "account/Keychain.h"

#include <QStringDecoder>

#include <future>

namespace vq {

const QString Keychain::service = QStringLiteral("com.voxquill.app");
const QString Keychain::tokenItem = QStringLiteral("session-token");
const QString Keychain::userIdItem = QStringLiteral("session-user-id");

namespace {

SecretRequest request(SecretRequest::Kind kind, const QString& account, const QString& value = {})
{
    SecretRequest r;
    r.kind = kind;
    r.key = {Keychain::service, account};
    // Only a store request carries a secret and a label; for a lookup or a removal `value` is
    // ignored.
    if (kind == SecretRequest::Kind::store) {
        r.secret = value.toUtf8();
        r.label = QStringLiteral("Voxquill ") + account;
    }
    return r;
}

// A request with prompts allowed, waited for on the calling thread.
SecretResult performPrompting(SecretStore& store, SecretRequest r)
{
    // The callback refers to this local promise, so the frame must last until the answer is set;
    // get() sees to that. Called on the thread that runs the callbacks, it would wait for itself.
    std::promise<SecretResult> answer;
    auto result = answer.get_future();
    store.enqueue(std::move(r), [&answer](SecretResult done) { answer.set_value(std::move(done)); });
    return result.get();
}

} // namespace

SecretResult Keychain::perform(SecretRequest r, bool allowUI) const
{
    return allowUI ? performPrompting(m_store, std::move(r)) : m_store.perform(r);
}

Keychain::Read Keychain::readOf(const SecretResult& result)
{
    if (result.status == SecretStatus::notFound)
        return Read::notFound();
    if (result.status != SecretStatus::ok)
        return Read::refused(result.status);
    if (!result.secret)
        return Read::refused(SecretStatus::badData);
    // Stateless makes a sequence cut off at the end an error: a lone byte 0xC3 gives `badData`.
    // The conversion to QString does the decoding, so hasError() has to come after it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(*result.secret);
    if (utf8.hasError())
        return Read::refused(SecretStatus::badData);
    return Read::value(std::move(text));
}

Keychain::Read Keychain::read(const QString& account, bool allowUI) const
{
    return readOf(perform(request(SecretRequest::Kind::lookup, account), allowUI));
}

bool Keychain::set(const QString& value, const QString& account, bool allowUI) const
{
    return perform(request(SecretRequest::Kind::store, account, value), allowUI).status == SecretStatus::ok;
}

SecretStatus Keychain::remove(const QString& account, bool allowUI) const
{
    return perform(request(SecretRequest::Kind::remove, account), allowUI).status;
}

void Keychain::readQueued(const QString& account, std::function<void(Read)> done) const
{
    m_store.enqueue(request(SecretRequest::Kind::lookup, account), [done = std::move(done)](SecretResult result) {
        if (done)
            done(readOf(result));
    });
}

void Keychain::setQueued(const QString& value, const QString& account, std::function<void(SecretStatus)> done) const
{
    m_store.enqueue(request(SecretRequest::Kind::store, account, value), [done = std::move(done)](SecretResult result) {
        if (done)
            done(result.status);
    });
}

void Keychain::removeQueued(const QString& account, std::function<void(SecretStatus)> done) const
{
    m_store.enqueue(request(SecretRequest::Kind::remove, account), [done = std::move(done)](SecretResult result) {
        if (done)
            done(result.status);
    });
}

} // namespace vq
