#include "kit/SystemFont.h"

#include "core/Logger.h"
#include "core/Shared.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace vq {

namespace {

const Logger& log()
{
    static const Logger l(QStringLiteral("SystemFont"));
    return l;
}

} // namespace

QStringList SystemFont::builtInFaces()
{
    return {QStringLiteral(":/fonts/Inter-Regular.otf"),
            QStringLiteral(":/fonts/Inter-Medium.otf"),
            QStringLiteral(":/fonts/Inter-SemiBold.otf"),
            QStringLiteral(":/fonts/Inter-Bold.otf"),
            QStringLiteral(":/fonts/CharisSIL-Regular.ttf"),
            QStringLiteral(":/fonts/CharisSIL-Bold.ttf"),
            QStringLiteral(":/fonts/materialdesignicons-webfont.ttf")};
}

SystemFont::SystemFont()
{
    m_complete = true;
    for (const QString& face : builtInFaces()) {
        const int id = QFontDatabase::addApplicationFont(face);
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (families.isEmpty()) {
            m_complete = false;
            log().error("Could not register the built-in font ", face);
            continue;
        }
        if (m_family.isEmpty())
            m_family = families.first();
    }
    if (m_family.isEmpty())
        m_family = QGuiApplication::font().family();
}

SystemFont& SystemFont::shared()
{
    return Shared<SystemFont>::get([] { return std::make_shared<SystemFont>(); });
}

void SystemFont::start()
{
    QFont base = QGuiApplication::font();
    base.setFamily(shared().family());
    QGuiApplication::setFont(base);
}

} // namespace vq
