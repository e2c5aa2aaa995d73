#pragma once

#include <QChar>
#include <QList>
#include <QPainterPath>
#include <QString>

#include <variant>

namespace vq {

// A reader of outline path data (the "d" attribute's syntax) for the commands M, L, H, V, C, S
// and Z, absolute and relative. It never fails: unreadable numbers are dropped, missing ones
// count as 0 and other commands are skipped with their numbers.
namespace SVGPath {

struct Command {
    QChar letter;
    bool operator==(const Command&) const = default;
};
using Token = std::variant<Command, double>;

QList<Token> tokenize(const QString& data);
// The outline in the data's own units.
QPainterPath parse(const QString& data);

} // namespace SVGPath

} // namespace vq
