#pragma once

#include "core/Decoding.h"
#include "core/Encoding.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <concepts>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace vq::Json {

// A wire type's members, each declared once with its name on the wire and how it may be
// missing; the type's reading and its writing both come from that one list:
//
//   constexpr auto kFields = Json::fields<Transcription>("a transcription",
//       Json::required("text", &Transcription::text),
//       Json::optional("rawText", &Transcription::rawText),
//       Json::optional("outcome", &Transcription::outcome).readAs<QString>(fromWire<TranslateOutcome>));
//
//   Decoded<Transcription> Transcription::fromJson(const QJsonValue& json) { return kFields.read(json); }
//   QJsonObject Transcription::toJson() const { return kFields.write(*this); }
//
// Members are read in the list's order into a default-made value, and the first failure names
// its member (ObjectReader). How each member may be missing:
// - required: missing is keyNotFound, null valueNotFound; always written.
// - optional: the member is a std::optional; missing or null is none; written only with a value.
// - defaulted: missing or null keeps the member's initial value; any other value must decode;
//   always written.
// - lenient: missing, null or a value that does not decode is none (an optional member) or the
//   initial value (any other), and never fails the reading; written as an optional member is, or
//   always.
// A member whose wire form differs from its own reads through `readAs<Wire>(fn)` (fn turns the
// decoded Wire into the member's value, or answers a Decoded of it whose failure is the
// member's, `Json::invalid("not a UUID")`) and writes through `writeAs(fn)` (the member's value
// into anything Json::encode takes). Field order on the wire is not the list's: a QJsonObject
// keeps its keys sorted.
enum class Presence {
    required,
    optional,
    defaulted,
    lenient
};

// The failure a conversion answers for a value that breaks a rule of the member.
inline DecodeError invalid(const char* reason)
{
    return DecodeError{DecodeError::Kind::dataCorrupted, QString::fromLatin1(reason), {}};
}

// The elements of an array that decode as T, the others dropped (a list that keeps what it can).
template <class T>
QList<T> eachThatDecodes(const QJsonArray& array)
{
    QList<T> list;
    for (const QJsonValue& element : array) {
        if (Decoded<T> one = Json::decode<T>(element))
            list.append(std::move(one).value());
    }
    return list;
}

namespace detail {

template <class M>
struct ValueOf {
    using type = M;
    static constexpr bool optional = false;
};
template <class X>
struct ValueOf<std::optional<X>> {
    using type = X;
    static constexpr bool optional = true;
};

template <class R>
struct IsDecoded : std::false_type { };
template <class X>
struct IsDecoded<Result<X, DecodeError>> : std::true_type { };

// The member read and written as its own type.
struct AsItIs {
    template <class V>
    V operator()(V value) const
    {
        return value;
    }
};

template <class F>
struct IsTuple : std::false_type { };
template <class... Fs>
struct IsTuple<std::tuple<Fs...>> : std::true_type { };

template <class F>
constexpr auto asTuple(F field)
{
    if constexpr (IsTuple<F>::value)
        return field;
    else
        return std::tuple<F>(std::move(field));
}

} // namespace detail

// One member of T on the wire. Made by required(), optional(), defaulted() and lenient().
template <Presence P, class T, class M, class Wire = typename detail::ValueOf<M>::type, class In = detail::AsItIs,
          class Out = detail::AsItIs>
class Field {
public:
    using Value = typename detail::ValueOf<M>::type;
    static constexpr bool kOptionalMember = detail::ValueOf<M>::optional;

    constexpr Field(const char* name, M T::*member, In in = {}, Out out = {})
        : m_name(name), m_member(member), m_in(std::move(in)), m_out(std::move(out))
    { }

    // Read from a Wire value through `in`.
    template <class W, class F>
    constexpr Field<P, T, M, W, F, Out> readAs(F in) const
    {
        return {m_name, m_member, std::move(in), m_out};
    }
    // Written as what `out` makes of the member's value.
    template <class F>
    constexpr Field<P, T, M, Wire, In, F> writeAs(F out) const
    {
        return {m_name, m_member, m_in, std::move(out)};
    }

    void read(ObjectReader& reader, T& into) const
    {
        if (!reader.ok())
            return;
        if constexpr (P == Presence::required) {
            Wire wire = reader.required<Wire>(m_name);
            if (reader.ok())
                take(reader, into, std::move(wire));
        } else if constexpr (P == Presence::lenient) {
            if (std::optional<Wire> wire = reader.lenient<Wire>(m_name))
                take(reader, into, std::move(*wire));
        } else {
            if (std::optional<Wire> wire = reader.optional<Wire>(m_name))
                take(reader, into, std::move(*wire));
        }
    }

    void write(ObjectWriter& writer, const T& from) const
    {
        const M& member = from.*m_member;
        if constexpr (kOptionalMember) {
            if (member)
                writer.required(m_name, m_out(*member));
        } else {
            writer.required(m_name, m_out(member));
        }
    }

private:
    void take(ObjectReader& reader, T& into, Wire wire) const
    {
        using Made = std::invoke_result_t<const In&, Wire>;
        if constexpr (detail::IsDecoded<Made>::value) {
            Made made = m_in(std::move(wire));
            if (made)
                into.*m_member = std::move(made).value();
            else if constexpr (P != Presence::lenient)
                reader.fail(std::move(made).error().inMember(QLatin1String(m_name)));
        } else {
            into.*m_member = m_in(std::move(wire));
        }
    }

    const char* m_name;
    M T::*m_member;
    In m_in;
    Out m_out;
};

template <class T, class M>
requires(!detail::ValueOf<M>::optional) constexpr Field<Presence::required, T, M> required(const char* name,
                                                                                           M T::*member)
{
    return {name, member};
}

template <class T, class X>
constexpr Field<Presence::optional, T, std::optional<X>> optional(const char* name, std::optional<X> T::*member)
{
    return {name, member};
}

template <class T, class M>
requires(!detail::ValueOf<M>::optional) constexpr Field<Presence::defaulted, T, M> defaulted(const char* name,
                                                                                             M T::*member)
{
    return {name, member};
}

template <class T, class M>
constexpr Field<Presence::lenient, T, M> lenient(const char* name, M T::*member)
{
    return {name, member};
}

// The member list of T (the fields of each Field; a std::tuple of them, which a template shares
// among types with the same members, is spliced in as its fields).
template <class T, class Tuple>
class Fields {
public:
    constexpr Fields(const char* what, Tuple fields) : m_what(what), m_fields(std::move(fields)) { }

    Decoded<T> read(const QJsonValue& json) const
    {
        ObjectReader reader(json, m_what);
        T value{};
        readInto(reader, value);
        return reader.finish(std::move(value));
    }
    QJsonObject write(const T& value) const
    {
        ObjectWriter writer;
        writeInto(writer, value);
        return writer.finish();
    }

    // The members into or from an object that holds others besides.
    void readInto(ObjectReader& reader, T& value) const
    {
        std::apply([&](const auto&... field) { (field.read(reader, value), ...); }, m_fields);
    }
    void writeInto(ObjectWriter& writer, const T& value) const
    {
        std::apply([&](const auto&... field) { (field.write(writer, value), ...); }, m_fields);
    }

private:
    const char* m_what; // names the value in the failure when it is not an object
    Tuple m_fields;
};

template <class T, class... Parts>
constexpr auto fields(const char* what, Parts... parts)
{
    auto all = std::tuple_cat(detail::asTuple(std::move(parts))...);
    return Fields<T, decltype(all)>(what, std::move(all));
}

} // namespace vq::Json
