// The dictionary tab on the real binary, signed in against the fake service serving a list of
// terms: the tab lists them, read back over AT-SPI by an independent reader, and asks for them
// again each time it shows; a term typed into the add box and sent with Return reaches the fake
// and shows as a row; the banner closed stays closed after a relaunch.
#include "WindowReader.h"
#include "dictionary/TermJson.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace vq::test;

namespace {

const QString kTermsPath = QStringLiteral("/api/v1/terms");
const QString kBannerBody = QStringLiteral("Voxquill learns names and terms");

class DictionaryRunsTest : public X11Test {
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        // The fake's terms, and its answer to an added one.
        QJsonObject kube = termJson(QStringLiteral("Kubernetes"), {QStringLiteral("cooper netties")});
        kube[QStringLiteral("category")] = QStringLiteral("term");
        const QJsonObject served{
            {QStringLiteral("method"), QStringLiteral("GET")},
            {QStringLiteral("path"), kTermsPath},
            {QStringLiteral("json"),
             payloadJson({termJson(QStringLiteral("Anya Petrova"), {}, QStringLiteral("learned")), kube})}};
        const QJsonObject added{{QStringLiteral("method"), QStringLiteral("POST")},
                                {QStringLiteral("path"), kTermsPath},
                                {QStringLiteral("json"),
                                 QJsonObject{{QStringLiteral("term"), termJson(QStringLiteral("Okonkwo"))},
                                             {QStringLiteral("commonWord"), false}}}};
        const QString script = desktop.peerPath(QStringLiteral("routes.json"));
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("routes"), QJsonArray{served, added}}}).toJson());
        file.close();

        ASSERT_NO_FATAL_FAILURE(desktop.startBus());
        ASSERT_NO_FATAL_FAILURE(desktop.startKeyring());
        ASSERT_NO_FATAL_FAILURE(desktop.startService({QStringLiteral("--script"), script}));
        ASSERT_NO_FATAL_FAILURE(desktop.startTray());
        AppDesktop::setAccessibility(true);
        ASSERT_NO_FATAL_FAILURE(desktop.storeSession(QStringLiteral("test-token"), QStringLiteral("fake-user-1")));
    }
    void TearDown() override
    {
        EXPECT_TRUE(desktop.quitApp()) << appLog().toStdString();
        X11Test::TearDown();
    }

    // Starts the application and opens its window on the dictionary tab, as the desktop's link
    // handler and a click on the sidebar's row would.
    void openDictionary()
    {
        ASSERT_NO_FATAL_FAILURE(desktop.startApp());
        ASSERT_TRUE(window.openWindow()) << "the window never showed its sidebar\n" << appLog().toStdString();
        ASSERT_TRUE(window.press(QStringLiteral("Dictionary")));
        ASSERT_TRUE(waitUntil([&] { return window.shows(QStringLiteral("Kubernetes")); }, 30000))
            << "the fake's terms never showed\n"
            << seen();
    }
    qsizetype asked(const char* method) const
    {
        qsizetype n = 0;
        for (const QJsonObject& r : desktop.requests())
            n += r.value(QStringLiteral("path")).toString() == kTermsPath &&
                r.value(QStringLiteral("method")).toString() == QLatin1String(method);
        return n;
    }
    std::string seen() const
    {
        QString out;
        for (const QJsonObject& r : desktop.requests())
            out += QString::fromUtf8(QJsonDocument(r).toJson(QJsonDocument::Compact)) + QLatin1Char('\n');
        return out.toStdString();
    }

    AppDesktop desktop;
    WindowReader window{desktop};
};

TEST_F(DictionaryRunsTest, TheTabListsTheTermsAddsOneAndTheBannerStaysClosed)
{
    ASSERT_NO_FATAL_FAILURE(openDictionary());
    EXPECT_TRUE(window.shows(QStringLiteral("Anya Petrova")));
    EXPECT_TRUE(window.shows(kBannerBody)) << "the banner shows before it is closed";

    // Each time the tab shows again, it asks for the terms again.
    const qsizetype gets = asked("GET");
    ASSERT_TRUE(window.press(QStringLiteral("Style")));
    ASSERT_TRUE(waitUntil([&] { return !window.shows(QStringLiteral("Kubernetes")); }, 30000));
    ASSERT_TRUE(window.press(QStringLiteral("Dictionary")));
    EXPECT_TRUE(waitUntil([&] { return asked("GET") > gets; }, 30000)) << seen();
    ASSERT_TRUE(waitUntil([&] { return window.shows(QStringLiteral("Kubernetes")); }, 30000));

    // A term typed into the add box and sent with Return.
    ASSERT_TRUE(window.click(QStringLiteral("Add new")));
    ASSERT_TRUE(window.typeInto(QStringLiteral("A name, brand or term"), QStringLiteral("Okonkwo")));
    ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("Return")}), 0);
    ASSERT_TRUE(waitUntil([&] { return asked("POST") == 1; }, 30000)) << seen();
    QJsonObject post;
    for (const QJsonObject& r : desktop.requests())
        if (r.value(QStringLiteral("method")).toString() == QLatin1String("POST") &&
            r.value(QStringLiteral("path")).toString() == kTermsPath)
            post = r.value(QStringLiteral("json")).toObject();
    EXPECT_EQ(post.value(QStringLiteral("term")).toString(), QStringLiteral("Okonkwo")) << seen();
    EXPECT_TRUE(waitUntil([&] { return window.shows(QStringLiteral("Okonkwo")); }, 30000))
        << "the added term never showed as a row";

    // The banner's close, then a relaunch.
    ASSERT_TRUE(window.click(QStringLiteral("Close")));
    ASSERT_TRUE(waitUntil([&] { return !window.shows(kBannerBody); }, 30000)) << "the banner stayed";
    EXPECT_EQ(storedFlag(QStringLiteral("dictionary.banner.dismissed")), true);
    ASSERT_TRUE(desktop.quitApp()) << appLog().toStdString();
    ASSERT_NO_FATAL_FAILURE(openDictionary());
    EXPECT_FALSE(window.shows(kBannerBody)) << "the banner came back after the relaunch";
}

} // namespace
