/*
 * Gives a shortcut its display text, identifier, JSON and hash by dispatching on its payload
 * variant. Text and hash visit the payload by type, while JSON uses the payload's index into
 * parallel tables, so the order of the variant's cases, the names, the fields, the readers and the
 * writers must agree. Modifier rows and fixed key names are built on first use and stay unchanged
 * afterwards, which lets lookups hand out references and pointers into them.
 */
#include "hotkeys/Shortcut.h"

#include "core/JsonFields.h"
#include "core/Localized.h"
#include "platform/KeyLayout.h"

#include <QStringList>

#include <algorithm>

namespace vq {

namespace {

// Merges several lambdas into one callable, so std::visit picks the one whose parameter fits the
// active payload. A payload type that no lambda accepts fails to compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The side is part of the translated phrase and the modifier's name is filled in, so a translation
// can place the two as its grammar needs. QT_TRID_NOOP marks both ids for extraction, since
// localized receives them through a variable.
ModifierKey sided(quint16 code, bool left, const char* name, quint64 deviceMask)
{
    const char* key = left ? QT_TRID_NOOP("shortcuts.modifier.left %@") : QT_TRID_NOOP("shortcuts.modifier.right %@");
    return {code, localized(key, QLatin1String(name)), deviceMask, true};
}

// A button number as people count buttons (one up), in decimal. Stored numbers use the whole
// signed range, so the count is made without overflow.
QString countedFromOne(qint64 button)
{
    // Below zero, adding one cannot overflow; from zero up, the sum is made unsigned. So -1 gives
    // "0", 0 gives "1", and the largest qint64 gives "9223372036854775808".
    return button < 0 ? QString::number(button + 1) : QString::number(quint64(button) + 1);
}

// Indexed by the payload's variant index and also used as the JSON member names: reordering breaks
// the pairing with readers and writers, and renaming makes stored shortcuts unreadable.
const QLatin1String kNames[] = {QLatin1String("modifiers"), QLatin1String("key"), QLatin1String("mouseButton"),
                                QLatin1String("mouseChord")};

} // namespace

// ---- ModifierKey

const std::vector<ModifierKey>& ModifierKey::all()
{
    static const std::vector<ModifierKey> rows = [] {
        // Read with the same index as kModifierCodes, where an even index means left and an odd
        // one right. Codes other than function must therefore sit at indices 0 to 7, in pairs that
        // match these names.
        static const char* const names[] = {"Ctrl", "Ctrl", "Alt", "Alt", "Shift", "Shift", "Super", "Super"};
        std::vector<ModifierKey> r;
        for (size_t i = 0; i < kModifierCodes.size(); ++i) {
            const ModifierCode& m = kModifierCodes[i];
            // The fn row keeps its label and mask, so such a chord can still be shown, but its
            // last field is false, which makes isAvailableHere turn the chord down.
            if (m.code == KeyCode::function)
                r.push_back(ModifierKey{m.code, QStringLiteral("fn"), m.deviceMask, false});
            else
                r.push_back(sided(m.code, i % 2 == 0, names[i], m.deviceMask));
        }
        return r;
    }();
    return rows;
}

const QHash<quint16, ModifierKey>& ModifierKey::byKeyCode()
{
    static const QHash<quint16, ModifierKey> map = [] {
        QHash<quint16, ModifierKey> m;
        for (const ModifierKey& row : all())
            m.insert(row.keyCode, row);
        return m;
    }();
    return map;
}

// Null for a code that is no modifier. Otherwise the pointer leads into the static map, which is
// not changed once built, so callers may keep it.
const ModifierKey* ModifierKey::find(quint16 keyCode)
{
    const auto& map = byKeyCode();
    const auto it = map.constFind(keyCode);
    return it == map.constEnd() ? nullptr : &*it;
}

// Names the generic flags without a side, in a fixed order: shift and control together give
// "Ctrl+Shift" however they were pressed. Other bits are ignored, and no known flag gives an empty
// string.
QString ModifierKey::symbols(quint64 flags)
{
    QStringList names;
    if (flags & EventFlag::control)
        names << QStringLiteral("Ctrl");
    if (flags & EventFlag::option)
        names << QStringLiteral("Alt");
    if (flags & EventFlag::shift)
        names << QStringLiteral("Shift");
    if (flags & EventFlag::command)
        names << QStringLiteral("Super");
    return names.join(QLatin1Char('+'));
}

// ---- KeyLabel

const QHash<quint16, QString>& KeyLabel::named()
{
    // Codes by the physical key they stand for on a PC keyboard: 114 (Help on a Mac) sits where
    // Insert is, 71 (keypad Clear) where Num Lock is.
    static const QHash<quint16, QString> map = {
        {36, QStringLiteral("Enter")},      {48, QStringLiteral("Tab")},     {49, QStringLiteral("Space")},
        {51, QStringLiteral("Backspace")},  {53, QStringLiteral("Esc")},     {76, QStringLiteral("Keypad Enter")},
        {71, QStringLiteral("Num Lock")},   {114, QStringLiteral("Insert")}, {115, QStringLiteral("Home")},
        {116, QStringLiteral("Page Up")},   {117, QStringLiteral("Delete")}, {119, QStringLiteral("End")},
        {121, QStringLiteral("Page Down")}, {123, QStringLiteral("←")},      {124, QStringLiteral("→")},
        {125, QStringLiteral("↓")},         {126, QStringLiteral("↑")},      {122, QStringLiteral("F1")},
        {120, QStringLiteral("F2")},        {99, QStringLiteral("F3")},      {118, QStringLiteral("F4")},
        {96, QStringLiteral("F5")},         {97, QStringLiteral("F6")},      {98, QStringLiteral("F7")},
        {100, QStringLiteral("F8")},        {101, QStringLiteral("F9")},     {109, QStringLiteral("F10")},
        {103, QStringLiteral("F11")},       {111, QStringLiteral("F12")},    {105, QStringLiteral("F13")},
        {107, QStringLiteral("F14")},       {113, QStringLiteral("F15")},    {106, QStringLiteral("F16")},
        {64, QStringLiteral("F17")},        {79, QStringLiteral("F18")},     {80, QStringLiteral("F19")},
        {90, QStringLiteral("F20")},
    };
    return map;
}

QString KeyLabel::label(quint16 keyCode, const KeyLayout& layout)
{
    const auto& fixed = named();
    // Fixed names come before the layout, because keys such as Space or Tab produce a character
    // that would be invisible as a label.
    if (const auto it = fixed.constFind(keyCode); it != fixed.constEnd())
        return *it;
    // A missing or empty character falls through to the numbered label, so a key always gets some
    // text to show.
    if (const std::optional<QString> c = layout.character(keyCode); c && !c->isEmpty())
        return c->toUpper();
    return localized("shortcuts.key.unknown %lld", qint64(keyCode));
}

// ---- Shortcut

QString Shortcut::displayString(const KeyLayout& layout) const
{
    return std::visit(Overloaded{
                          [](const Modifiers& m) {
                              // Unknown codes are left out of the label, and the dash stands in
                              // when nothing remains. Labels follow the stored order of the codes,
                              // unlike graceKey, which sorts them.
                              QStringList labels;
                              for (quint16 code : m.codes)
                                  if (const ModifierKey* row = ModifierKey::find(code))
                                      labels << row->label;
                              return labels.isEmpty() ? QStringLiteral("—") : labels.join(QStringLiteral(" + "));
                          },
                          [&layout](const Key& k) {
                              const QString modifiers = ModifierKey::symbols(k.modifiers);
                              const QString key = KeyLabel::label(k.code, layout);
                              return modifiers.isEmpty() ? key : modifiers + QLatin1Char('+') + key;
                          },
                          [](const MouseButton& b) { return mouseName(b.button); },
                          [&layout](const MouseChord& c) {
                              QStringList parts;
                              // Added only when not empty, since an empty part would leave a stray
                              // " + " at the front.
                              if (const QString modifiers = ModifierKey::symbols(c.modifiers); !modifiers.isEmpty())
                                  parts << modifiers;
                              parts << mouseName(c.button);
                              if (c.code)
                                  parts << KeyLabel::label(*c.code, layout);
                              return parts.join(QStringLiteral(" + "));
                          },
                      },
                      m_payload);
}

QString Shortcut::displayString(const QList<Shortcut>& list, const KeyLayout& layout)
{
    QStringList parts;
    parts.reserve(list.size());
    for (const Shortcut& s : list)
        parts << s.displayString(layout);
    return parts.join(localized("shortcuts.list.separator"));
}

// An identifier that depends on neither layout nor language. Each kind has its own prefix or
// shape, so equal numbers in different kinds do not collide: button 3 alone is "mouse4", and as a
// chord without key or modifiers it is "mouse4-x-0".
QString Shortcut::graceKey() const
{
    return std::visit(Overloaded{
                          [](const Modifiers& m) {
                              // Sorted in a copy, so the order of the codes does not matter: 62,
                              // 59 and 59, 62 both give "mod-59-62".
                              QList<quint16> sorted = m.codes;
                              std::sort(sorted.begin(), sorted.end());
                              QStringList codes;
                              for (quint16 code : sorted)
                                  codes << QString::number(code);
                              return QStringLiteral("mod-") + codes.join(QLatin1Char('-'));
                          },
                          [](const Key& k) { return QStringLiteral("key-%1-%2").arg(k.code).arg(k.modifiers); },
                          [](const MouseButton& b) { return QStringLiteral("mouse") + countedFromOne(b.button); },
                          [](const MouseChord& c) {
                              // The "x" keeps a chord without a key apart from one whose key code
                              // is 0.
                              const QString code = c.code ? QString::number(*c.code) : QStringLiteral("x");
                              return QStringLiteral("mouse%1-%2-%3")
                                  .arg(countedFromOne(c.button), code, QString::number(c.modifiers));
                          },
                      },
                      m_payload);
}

// Only modifier chords can be unavailable. A code without a row does not count against the chord,
// and an empty chord passes.
bool Shortcut::isAvailableHere() const
{
    const Modifiers* m = as<Modifiers>();
    if (!m)
        return true;
    return std::none_of(m->codes.begin(), m->codes.end(), [](quint16 code) {
        const ModifierKey* row = ModifierKey::find(code);
        return row && !row->availableHere;
    });
}

quint64 Shortcut::deviceMask(const QList<quint16>& codes)
{
    quint64 mask = 0;
    for (quint16 code : codes) {
        const ModifierKey* row = ModifierKey::find(code);
        // One unknown code voids the whole mask. A partial mask would let the chord pass as held
        // with only some of its keys down.
        if (!row)
            return 0;
        mask |= row->deviceMask;
    }
    return mask;
}

QString Shortcut::mouseName(qint64 button)
{
    // Button 2 is called the middle button; the rest are numbered from one, so button 3 is shown
    // as 4.
    if (button == 2)
        return localized("shortcuts.mouse.middle");
    return localized("shortcuts.mouse.button %lld", countedFromOne(button));
}

// ---- JSON

namespace {

// Each payload's members, in the order of the payload's cases.
constexpr auto kPayloadFields = std::tuple(
    Json::fields<Shortcut::Modifiers>("a shortcut's payload", Json::required("_0", &Shortcut::Modifiers::codes)),
    Json::fields<Shortcut::Key>("a shortcut's payload", Json::required("code", &Shortcut::Key::code),
                                Json::required("modifiers", &Shortcut::Key::modifiers)),
    Json::fields<Shortcut::MouseButton>("a shortcut's payload", Json::required("_0", &Shortcut::MouseButton::button)),
    Json::fields<Shortcut::MouseChord>("a shortcut's payload", Json::required("button", &Shortcut::MouseChord::button),
                                       Json::optional("code", &Shortcut::MouseChord::code),
                                       Json::required("modifiers", &Shortcut::MouseChord::modifiers)));

// The case is fixed at compile time, so the field list and the payload type it builds always
// match; the table below makes it selectable by a runtime index.
template <std::size_t I>
Decoded<Shortcut> readPayload(const QJsonValue& value)
{
    auto payload = std::get<I>(kPayloadFields).read(value);
    if (!payload)
        return std::move(payload).error();
    return Shortcut(std::move(payload).value());
}

constexpr Decoded<Shortcut> (*kPayloadReaders[])(const QJsonValue&) = {readPayload<0>, readPayload<1>, readPayload<2>,
                                                                       readPayload<3>};

template <std::size_t I>
QJsonObject writePayload(const Shortcut::Payload& payload)
{
    return std::get<I>(kPayloadFields).write(std::get<I>(payload));
}

constexpr QJsonObject (*kPayloadWriters[])(const Shortcut::Payload&) = {writePayload<0>, writePayload<1>,
                                                                        writePayload<2>, writePayload<3>};

} // namespace

// {"<kind>": {<the payload's members>}}: one member, named after the payload's case.
QJsonObject Shortcut::toJson() const
{
    // The raw button number is stored, not the one people see: button 3 becomes {"mouseButton":
    // {"_0": 3}} although it is displayed as 4.
    Json::ObjectWriter write;
    write.required(QString(kNames[m_payload.index()]), kPayloadWriters[m_payload.index()](m_payload));
    return write.finish();
}

// Finds the single member that names the kind, then lets that kind's reader decode its value.
// Failures come back as errors in the result.
Decoded<Shortcut> Shortcut::fromJson(const QJsonValue& value)
{
    Json::ObjectReader outer(value, "a shortcut");
    int found = -1;
    int count = 0;
    // Runs over all four names without stopping at the first hit, so that an object with both
    // "key" and "mouseButton" is counted as 2 and refused, not read as one of them.
    for (int i = 0; i < 4; ++i)
        if (outer.object().contains(kNames[i])) {
            found = i;
            ++count;
        }
    if (count != 1)
        outer.fail(DecodeError{
            DecodeError::Kind::typeMismatch,
            QStringLiteral("expected exactly one of modifiers, key, mouseButton or mouseChord, found %1").arg(count),
            {}});
    // Must come before the lookups below: with no kind present, found is still -1 and would index
    // outside the tables.
    if (!outer.ok())
        return *outer.error();
    const QString name = kNames[found];
    Decoded<Shortcut> result = kPayloadReaders[found](outer.object().value(name));
    // The kind's name is added to the error, so it tells which member the payload's problem lies
    // in.
    if (!result)
        return std::move(result).error().inMember(name);
    return result;
}

QJsonArray Shortcut::toJson(const QList<Shortcut>& list) { return Json::encode(list).toArray(); }

// ---- Hashing

size_t qHash(const Shortcut& shortcut, size_t seed) noexcept
{
    // Mixed into each hash so that payloads of different kinds with equal numbers tend to land
    // apart.
    const size_t kind = shortcut.payload().index();
    return std::visit(Overloaded{
                          [&](const Shortcut::Modifiers& m) {
                              // Hashes the codes in stored order, so the same codes in another
                              // order generally hash differently, even though their graceKey is
                              // equal.
                              return qHashMulti(seed, kind, qHashRange(m.codes.begin(), m.codes.end()));
                          },
                          [&](const Shortcut::Key& k) { return qHashMulti(seed, kind, k.code, k.modifiers); },
                          [&](const Shortcut::MouseButton& b) { return qHashMulti(seed, kind, b.button); },
                          [&](const Shortcut::MouseChord& c) {
                              // The presence of a key is hashed beside its value, because
                              // value_or(0) alone would make no key and key code 0 look the same.
                              return qHashMulti(seed, kind, c.button, c.code.has_value(), c.code.value_or(0),
                                                c.modifiers);
                          },
                      },
                      shortcut.payload());
}

} // namespace vq
