#pragma once

#include <QString>

namespace vq {

// The texts of each speaking level: its name, summary and goal (localised), its IELTS range and
// an example sentence that says one thought at that level (as they are). A band off the ladder
// gets C2's; A1 has no goal of its own and gets C2's too.
namespace LevelCopy {

QString name(const QString& band);
QString summary(const QString& band);
QString goal(const QString& band);
QString ielts(const QString& band);
QString example(const QString& band);

} // namespace LevelCopy

} // namespace vq
