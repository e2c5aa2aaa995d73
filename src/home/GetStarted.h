#pragma once

#include "core/WireValue.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <set>

namespace vq {

class Defaults;

// The three first steps a new person is led through, and which of them are done. A step is
// marked where it happens (the first take, a coaching tip opened, a hands-free take); the marks
// are kept in the preferences ("getStarted.dictate"...) for this desktop user, across accounts,
// and only ever added. Main thread.
class GetStarted : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(int doneCount READ doneCount NOTIFY doneChanged)
    Q_PROPERTY(int stepCount READ stepCount CONSTANT)
public:
    enum class Step {
        dictate,
        openTip,
        handsFree
    };
    static constexpr int kSteps = 3;

    // Reads the marks; marks dictate at once when `dictations` (the active account's count of
    // takes) is above zero.
    GetStarted(Defaults& defaults, int dictations);

    bool isDone(Step step) const { return m_done.count(step) > 0; }
    int doneCount() const { return int(m_done.size()); }
    int stepCount() const { return kSteps; }
    // Marks the step done and writes its flag; nothing when it already is.
    void mark(Step step);
    // The account's count of takes changed: the first take marks dictate.
    void noteDictations(int dictations);

    static QString key(Step step);

    // For the views: the step's name ("dictate", "openTip", "handsFree").
    Q_INVOKABLE bool isDoneNamed(const QString& step) const;

Q_SIGNALS:
    void doneChanged();

private:
    Defaults& m_defaults;
    std::set<Step> m_done;
};

template <>
struct WireTable<GetStarted::Step> {
    static constexpr const char* name = "get-started step";
    static constexpr WireRow<GetStarted::Step> rows[] = {{GetStarted::Step::dictate, "dictate"},
                                                         {GetStarted::Step::openTip, "openTip"},
                                                         {GetStarted::Step::handsFree, "handsFree"}};
};

} // namespace vq
