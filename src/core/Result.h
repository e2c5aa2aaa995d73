#pragma once

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace vq {

// A value or the failure that stopped it: how components hand failures back as values.
//
//   Result<QByteArray, ClientError> r = co_await client.send(request);
//   if (!r) return r.error();
//   use(*r);
template <class T, class E>
class [[nodiscard]] Result {
public:
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    using Error = E;

    // An empty value (what a void result is; other results are default-made only as a slot).
    Result() requires std::is_default_constructible_v<Value> : m_state(std::in_place_index<0>) { }
    Result(Value value) : m_state(std::in_place_index<0>, std::move(value)) { }
    Result(E error) : m_state(std::in_place_index<1>, std::move(error)) { }

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    Value& value() & { return std::get<0>(m_state); }
    const Value& value() const& { return std::get<0>(m_state); }
    Value&& value() && { return std::get<0>(std::move(m_state)); }
    Value& operator*() & { return value(); }
    const Value& operator*() const& { return value(); }
    Value&& operator*() && { return std::move(*this).value(); }
    Value* operator->() { return &value(); }
    const Value* operator->() const { return &value(); }

    const E& error() const& { return std::get<1>(m_state); }
    E&& error() && { return std::get<1>(std::move(m_state)); }

    // The value, or `fallback` when there is none (a stored value that does not decode takes its
    // default this way).
    Value valueOr(Value fallback) const& requires(!std::is_void_v<T>) { return ok() ? value() : std::move(fallback); }
    Value valueOr(Value fallback) && requires(!std::is_void_v<T>)
    {
        return ok() ? std::move(*this).value() : std::move(fallback);
    }
    // The value, forgetting why there is none.
    std::optional<Value> toOptional() const& requires(!std::is_void_v<T>)
    {
        return ok() ? std::optional<Value>(value()) : std::nullopt;
    }
    std::optional<Value> toOptional() && requires(!std::is_void_v<T>)
    {
        return ok() ? std::optional<Value>(std::move(*this).value()) : std::nullopt;
    }

private:
    std::variant<Value, E> m_state;
};

} // namespace vq
