#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace vq::test {

class FakeService;

// A full learning report for the fake's one user: the overview's cards, the skills report of
// three habits (two being worked on, one fixed), the scores and each habit's detail.
namespace FakeLearningReport {

QJsonObject overview();
QJsonObject skills();
QJsonObject scores();
// The habits the skills report names, in order; each has a detail.
QStringList habitIds();
// The detail of one of habitIds().
QJsonObject detail(const QString& id);

// The routes of the overview, the skills report, the scores and each habit's detail.
void install(FakeService& service);

} // namespace FakeLearningReport

} // namespace vq::test
