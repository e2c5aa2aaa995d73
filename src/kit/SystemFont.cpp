/*
 * Registers the bundled faces with Qt's font database, one group at a time, and makes the sans
 * family the application's default. The constructor, run through shared(), loads the sans and
 * symbol groups; require() loads a further group on demand and notes the outcome under the mutex,
 * which the two state queries take as well. QGuiApplication has to exist before start() or the
 * first shared().
 */
#include "kit/SystemFont.h"

#include "core/Logger.h"
#include "core/Shared.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>

namespace vq {

namespace {

const Logger& fontLog()
{
    static const Logger l(QStringLiteral("SystemFont"));
    return l;
}

// The bytes of a built-in face: where they lie in the binary when it holds them uncompressed (the
// font database keeps what it is given for the life of the process, so nothing is copied to the
// heap), else read out.
QByteArray faceData(const QString& face)
{
    const QResource resource(face);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
    QFile file(face);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QStringList SystemFont::builtInFaces(Faces faces)
{
    switch (faces) {
    case Faces::sans:
        return {QStringLiteral(":/fonts/Inter-Regular.otf"), QStringLiteral(":/fonts/Inter-Medium.otf"),
                QStringLiteral(":/fonts/Inter-SemiBold.otf"), QStringLiteral(":/fonts/Inter-Bold.otf")};
    case Faces::serif:
        return {QStringLiteral(":/fonts/CharisSIL-Regular.ttf"), QStringLiteral(":/fonts/CharisSIL-Bold.ttf")};
    case Faces::symbols: return {QStringLiteral(":/fonts/materialdesignicons-webfont.ttf")};
    }
    return {};
}

QStringList SystemFont::builtInFaces()
{
    return builtInFaces(Faces::sans) + builtInFaces(Faces::serif) + builtInFaces(Faces::symbols);
}

SystemFont::SystemFont()
{
    require(Faces::sans);
    // The resting bar draws symbols from the start.
    require(Faces::symbols);
    // The family is settled once the constructor ends, as a later require() returns early for the
    // sans group and leaves the name alone for the others; family() reads it without the lock.
    if (m_family.isEmpty())
        m_family = QGuiApplication::font().family();
}

void SystemFont::require(Faces faces)
{
    const QMutexLocker lock(&m_mutex);
    // The enum's value is the index, so a fourth group needs a longer array.
    bool& registered = m_registered[int(faces)];
    if (registered)
        return;
    // Set before the faces are loaded, so a group with a failing face is neither tried nor logged
    // again.
    registered = true;
    for (const QString& face : builtInFaces(faces)) {
        const QByteArray data = faceData(face);
        const int id = data.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(data);
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (families.isEmpty()) {
            m_complete = false;
            fontLog().error("Could not register the built-in font ", face);
            // One failing face doesn't stop the rest of its group.
            continue;
        }
        // The first sans face that registers gives the name, normally the regular one, which heads
        // the list.
        if (faces == Faces::sans && m_family.isEmpty())
            m_family = families.first();
    }
}

bool SystemFont::hasRegistered(Faces faces) const
{
    const QMutexLocker lock(&m_mutex);
    return m_registered[int(faces)];
}

bool SystemFont::isComplete() const
{
    const QMutexLocker lock(&m_mutex);
    return m_complete;
}

SystemFont& SystemFont::shared()
{
    return Shared<SystemFont>::get([] { return std::make_shared<SystemFont>(); });
}

void SystemFont::start()
{
    // Starting from the current default keeps its size and other traits; only the family changes.
    QFont base = QGuiApplication::font();
    base.setFamily(shared().family());
    QGuiApplication::setFont(base);
}

} // namespace vq
