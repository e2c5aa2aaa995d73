#pragma once

// What the feedback sheet shows in each phase of its report: the form or the thank-you card, the
// failure row, and the Send button's label, state and opacity. Reached from QML as the
// singleton `FeedbackSheetRules`, the phase given by its name ("editing", "sending"...).

#include "diagnostics/FeedbackModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vq {

class FeedbackSheetRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum class SendLabel {
        none, // no Send button (the thank-you card)
        title,
        spinner
    };
    struct Row {
        bool form = true;
        bool failureRow = false;
        SendLabel send = SendLabel::title;
        bool sendEnabled = false;
        double sendOpacity = 0.5;
        bool operator==(const Row&) const = default;
    };

    // `canSend`: the trimmed text is not empty and no report is on its way.
    static Row row(FeedbackModel::Phase phase, bool canSend);

    Q_INVOKABLE static bool showsForm(const QString& phase);
    Q_INVOKABLE static bool showsFailure(const QString& phase);
    Q_INVOKABLE static bool sendShowsSpinner(const QString& phase);
    Q_INVOKABLE static bool sendEnabled(const QString& phase, bool canSend);
    Q_INVOKABLE static double sendOpacity(const QString& phase, bool canSend);
};

} // namespace vq
