#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

namespace vq::test {

// A string table for tests: the texts of the given keys, installed for the life of the object
// ahead of any other table. Keys it does not hold fall through (and come back as the key).
class TestTexts final : public QTranslator {
public:
    explicit TestTexts(QHash<QString, QString> texts) : m_texts(std::move(texts))
    {
        QCoreApplication::installTranslator(this);
    }
    ~TestTexts() override { QCoreApplication::removeTranslator(this); }

    bool isEmpty() const override { return m_texts.isEmpty(); }
    QString translate(const char*, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        return m_texts.value(QString::fromUtf8(sourceText));
    }

private:
    QHash<QString, QString> m_texts;
};

} // namespace vq::test
