// The style page on the real binary, signed in against the fake service: reached by the sidebar's
// Style row, it shows the four category tabs and cleanup; cards and tabs are found over AT-SPI by
// an independent reader and clicked with xdotool, and every choice is read back from the
// preferences file as the application left it on disk. The guide opens from the page's header,
// Return starts its first question and Escape closes it without storing anything.
#include "SignedInWindowTest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace vq::test;

namespace {

class StyleRunsTest : public SignedInWindowTest {
protected:
    // Two of the personal category's featured applications are installed for this user, with
    // icons in the icon theme (a picture and a drawing), so their tiles show icons.
    void prepare() override
    {
        const QString data = qEnvironmentVariable("XDG_DATA_HOME");
        ASSERT_TRUE(writeFile(data + QStringLiteral("/icons/hicolor/index.theme"),
                              "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps,scalable/apps\n\n"
                              "[48x48/apps]\nSize=48\nType=Fixed\n\n"
                              "[scalable/apps]\nSize=48\nMinSize=8\nMaxSize=512\nType=Scalable\n"));
        QImage picture(48, 48, QImage::Format_ARGB32);
        picture.fill(Qt::darkGreen);
        ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/icons/hicolor/48x48/apps")));
        ASSERT_TRUE(picture.save(data + QStringLiteral("/icons/hicolor/48x48/apps/wechat.png")));
        ASSERT_TRUE(writeFile(data + QStringLiteral("/icons/hicolor/scalable/apps/net.whatsapp.WhatsApp.svg"),
                              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\">"
                              "<rect width=\"48\" height=\"48\" rx=\"12\" fill=\"#25D366\"/></svg>\n"));
        for (const char* id : {"wechat", "net.whatsapp.WhatsApp"})
            ASSERT_TRUE(writeFile(
                data + QStringLiteral("/applications/") + QString::fromLatin1(id) + QStringLiteral(".desktop"),
                QByteArray("[Desktop Entry]\nType=Application\nName=") + id + "\nExec=/bin/false\nIcon=" + id + "\n"));
    }

    // The centre of the shown element of `kind` ("press" for a button, "tab" for a page tab) named
    // `name`, as the reader finds it (atspi-press.py); empty when none shows.
    QStringList centre(const QString& kind, const QString& name)
    {
        return reader(kind, name).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    bool shows(const QString& kind, const QString& name) { return centre(kind, name).size() == 2; }
    // Waits for the element to show, then clicks its centre with the pointer.
    bool click(const QString& kind, const QString& name)
    {
        QStringList at;
        const bool found = waitUntil(
            [&] {
                at = centre(kind, name);
                return at.size() == 2;
            },
            30000);
        return found && xdotool({QStringLiteral("mousemove"), at[0].trimmed(), at[1].trimmed()}) == 0 &&
            xdotool({QStringLiteral("click"), QStringLiteral("1")}) == 0;
    }
    // The stored value of a preference, read from the file the application writes
    // ($XDG_CONFIG_HOME/Voxquill/defaults.json: "values" holds key -> {"type", "value"}, data in
    // base64).
    static QJsonValue stored(const QString& key)
    {
        QFile file(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Voxquill/defaults.json"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QJsonObject entry = QJsonDocument::fromJson(file.readAll())
                                      .object()
                                      .value(QStringLiteral("values"))
                                      .toObject()
                                      .value(key)
                                      .toObject();
        const QJsonValue value = entry.value(QStringLiteral("value"));
        if (entry.value(QStringLiteral("type")).toString() != QLatin1String("data"))
            return value;
        return QJsonDocument::fromJson(QByteArray::fromBase64(value.toString().toLatin1())).object();
    }
    static QString storedPick(const QString& category)
    {
        return stored(QStringLiteral("style.picks")).toObject().value(category).toString();
    }
};

TEST_F(StyleRunsTest, ChoicesOnThePageAreStoredAndTheGuideClosesWithoutStoring)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    ASSERT_TRUE(pressRow(QStringLiteral("Style"), 60000)) << "the sidebar's Style row never showed\n"
                                                          << appLog().toStdString();

    // The four categories and cleanup, personal selected at launch.
    ASSERT_TRUE(waitUntil([&] { return shows(QStringLiteral("tab"), QStringLiteral("Personal messages")); }, 30000))
        << "the style page never came";
    for (const char* tab : {"Work messages", "Email", "Other apps", "Cleanup"})
        EXPECT_TRUE(shows(QStringLiteral("tab"), QString::fromUtf8(tab))) << tab;
    EXPECT_TRUE(shows(QStringLiteral("press"), QStringLiteral("Very casual"))) << "the personal tab's cards";
    EXPECT_NE(storedPick(QStringLiteral("personal")), QLatin1String("formal")) << "nothing picked yet";

    // Clicking "Formal" on the personal tab stores it at once.
    ASSERT_TRUE(click(QStringLiteral("press"), QStringLiteral("Formal")));
    EXPECT_TRUE(waitUntil([&] { return storedPick(QStringLiteral("personal")) == QLatin1String("formal"); }, 30000))
        << QJsonDocument(stored(QStringLiteral("style.picks")).toObject()).toJson().toStdString();

    // High under cleanup stores "high".
    ASSERT_TRUE(click(QStringLiteral("tab"), QStringLiteral("Cleanup")));
    ASSERT_TRUE(click(QStringLiteral("press"), QStringLiteral("High")));
    EXPECT_TRUE(waitUntil(
        [&] { return stored(QStringLiteral("formatting.enabled")).toString() == QLatin1String("high"); }, 30000))
        << stored(QStringLiteral("formatting.enabled")).toString().toStdString();
    const QJsonObject picks = stored(QStringLiteral("style.picks")).toObject();

    // The guide opens from the header on its opening page; Return starts the first question,
    // whose three cards are the personal category's (the page below shows the cleanup cards).
    ASSERT_TRUE(click(QStringLiteral("press"), QStringLiteral("Style guide")));
    ASSERT_TRUE(waitUntil([&] { return shows(QStringLiteral("press"), QStringLiteral("Get started")); }, 30000))
        << "the guide never opened";
    EXPECT_FALSE(shows(QStringLiteral("press"), QStringLiteral("Very casual")));
    // The guide takes the keyboard as it shows: one Return starts it (a second would go on to the
    // next question).
    ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("Return")}), 0);
    ASSERT_TRUE(waitUntil([&] { return shows(QStringLiteral("press"), QStringLiteral("Very casual")); }, 30000))
        << "Return never started the first question";
    for (const char* card : {"Formal", "Casual"})
        EXPECT_TRUE(shows(QStringLiteral("press"), QString::fromUtf8(card))) << card;
    EXPECT_FALSE(shows(QStringLiteral("press"), QStringLiteral("Get started")));

    // Escape closes it and stores nothing.
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(waitUntil([&] { return !shows(QStringLiteral("press"), QStringLiteral("Very casual")); }, 30000))
        << "Escape left the guide open";
    EXPECT_TRUE(shows(QStringLiteral("press"), QStringLiteral("High"))) << "the page stays on cleanup";
    EXPECT_EQ(stored(QStringLiteral("style.picks")).toObject(), picks);
}

} // namespace
