// Every key the code uses must have a text in the built-in table. Keys are found in the sources
// where they are written as literals: qsTrId/qtTrId/QT_TRID_NOOP, localized(...) in C++, and
// Texts.text/Texts.format in QML.
#include "core/Texts.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

using namespace vq;

namespace {

struct KeyUse {
    QString key;
    QString where;
};

QList<KeyUse> keysUsedInSources()
{
    static const QRegularExpression use(QStringLiteral(
        R"re(\b(?:qsTrId|qtTrId|QT_TRID_NOOP|localized|Texts\s*\.\s*(?:text|format))\s*\(\s*(?:QStringLiteral\s*\(\s*|u8?)?"((?:[^"\\\n]|\\.)*)")re"));
    QList<KeyUse> uses;
    QDirIterator files(QStringLiteral(VQ_SOURCE_DIR),
                       {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString source = QString::fromUtf8(file.readAll());
        auto it = use.globalMatch(source);
        while (it.hasNext()) {
            const auto match = it.next();
            const int line = int(source.left(match.capturedStart()).count(QLatin1Char('\n'))) + 1;
            uses.append({match.captured(1),
                         path.mid(qsizetype(sizeof(VQ_SOURCE_DIR))) + QLatin1Char(':') + QString::number(line)});
        }
    }
    return uses;
}

TEST(TextKeysTest, EveryKeyUsedInCodeHasAText)
{
    Texts texts;
    ASSERT_TRUE(texts.isLoaded());
    const QList<KeyUse> uses = keysUsedInSources();
    QSet<QString> found;
    QStringList missing;
    for (const KeyUse& use : uses) {
        found.insert(use.key);
        if (!texts.has(use.key))
            missing.append(use.where + QStringLiteral(": \"") + use.key + QLatin1Char('"'));
    }
    // The search itself works: the pill's keys are among those found.
    EXPECT_TRUE(found.contains(QStringLiteral("pill.msg.micDead")));
    EXPECT_TRUE(found.contains(QStringLiteral("pill.msg.micUsing %@")));
    EXPECT_TRUE(missing.isEmpty()) << "keys without text:\n  " << qPrintable(missing.join(QStringLiteral("\n  ")));
}

} // namespace
