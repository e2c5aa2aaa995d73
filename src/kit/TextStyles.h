#pragma once

// The five shared text styles, reached from QML as the singleton `Style` (`Style.caption`).

#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vq {

class TextStyles : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Style)
    QML_SINGLETON
    Q_PROPERTY(QFont pageTitle READ pageTitle CONSTANT)
    Q_PROPERTY(QFont brand READ brand CONSTANT)
    Q_PROPERTY(QFont title READ title CONSTANT)
    Q_PROPERTY(QFont body READ body CONSTANT)
    Q_PROPERTY(QFont caption READ caption CONSTANT)
public:
    explicit TextStyles(QObject* parent = nullptr) : QObject(parent) { }

    static QFont pageTitle();
    static QFont brand();
    static QFont title();
    static QFont body();
    static QFont caption();
};

} // namespace vq
