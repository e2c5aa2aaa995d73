#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The string table for QML. Views read plain keys with qsTrId(); keys with placeholders go
// through format(), which fills them safely:
//   Text { text: Texts.format("pill.msg.micUsing %@", [deviceName]); textFormat: Text.PlainText }
class QmlTexts : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Texts)
    QML_SINGLETON
public:
    explicit QmlTexts(QObject* parent = nullptr) : QObject(parent) { }

    Q_INVOKABLE QString text(const QString& key) const;
    // Strings are inserted as they are; numbers as whole numbers when they have no fraction.
    Q_INVOKABLE QString format(const QString& key, const QVariantList& values) const;
};

} // namespace vq
