// A take refused for consent on the real binary: the service answers the take with
// "consent_required", the application raises the consent sheet in the main window, and pressing
// its Agree button through the button's accessible action (as a screen reader does) sends the
// grant to the service and closes the sheet.
#include "EndToEndTest.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

const QString kAgree = QStringLiteral("Agree and continue");

class ConsentRunTest : public EndToEndTest {
protected:
    QStringList serviceArguments() override
    {
        QJsonObject refused = transcribeRoute(QStringLiteral("respond"), 403);
        refused.insert(QStringLiteral("json"),
                       QJsonObject{{QStringLiteral("code"), QStringLiteral("consent_required")},
                                   {QStringLiteral("error"), QStringLiteral("Consent is required.")}});
        return scriptedService({refused});
    }
    // The reader of the application's window (atspi-press.py): `what` and the button's name.
    QString reader(const QString& what, const QString& name)
    {
        return output(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VQ_ATSPI_READER), what, name},
                      desktop.environment())
            .trimmed();
    }
    bool grantSent() const
    {
        for (const QJsonObject& r : desktop.requests())
            if (r.value(QStringLiteral("method")).toString() == QLatin1String("POST") &&
                r.value(QStringLiteral("path")).toString() == QLatin1String("/api/v1/consents"))
                return true;
        return false;
    }
};

TEST_F(ConsentRunTest, ARefusedTakeRaisesTheSheetAndAgreeSendsTheGrant)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    take(3000);
    ASSERT_TRUE(waitUntil([&] { return requestsTo(desktop, kTranscribe) >= 1; }, kDeliveryMs))
        << "the take was never sent\n"
        << appLog().toStdString();
    EXPECT_FALSE(grantSent()) << "a grant went out before anyone agreed";

    ASSERT_TRUE(waitUntil([&] { return reader(QStringLiteral("do"), kAgree) == QLatin1String("pressed"); }, 30000))
        << "the consent sheet never showed its Agree button\n"
        << appLog().toStdString();
    EXPECT_TRUE(waitUntil([&] { return grantSent(); }, 20000)) << "Agree sent no grant\n" << appLog().toStdString();
    EXPECT_TRUE(appLogHas("Agreed to the AI providers")) << appLog().toStdString();
    EXPECT_TRUE(waitUntil([&] { return reader(QStringLiteral("press"), kAgree).isEmpty(); }, 20000))
        << "the sheet stayed up after the grant";
}

} // namespace
