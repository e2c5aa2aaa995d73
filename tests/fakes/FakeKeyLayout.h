#pragma once

#include "platform/KeyLayout.h"

#include <QHash>

#include <mutex>

namespace vq::test {

// A keyboard layout whose characters the test sets; switch layouts with setCharacters().
class FakeKeyLayout final : public KeyLayout {
public:
    FakeKeyLayout() = default;
    explicit FakeKeyLayout(QHash<quint16, QString> characters) : m_characters(std::move(characters)) { }

    std::optional<QString> character(quint16 keyCode) const override
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_characters.constFind(keyCode);
        if (it == m_characters.constEnd())
            return std::nullopt;
        return *it;
    }

    void setCharacters(QHash<quint16, QString> characters)
    {
        std::lock_guard lock(m_mutex);
        m_characters = std::move(characters);
    }

    // A few keys of a US and a French layout (codes 0, 12, 13, 40: the A, Q, W and K positions).
    static QHash<quint16, QString> us()
    {
        return {
            {0, QStringLiteral("a")}, {12, QStringLiteral("q")}, {13, QStringLiteral("w")}, {40, QStringLiteral("k")}};
    }
    static QHash<quint16, QString> french()
    {
        return {
            {0, QStringLiteral("q")}, {12, QStringLiteral("a")}, {13, QStringLiteral("z")}, {40, QStringLiteral("k")}};
    }

private:
    mutable std::mutex m_mutex;
    QHash<quint16, QString> m_characters;
};

} // namespace vq::test
