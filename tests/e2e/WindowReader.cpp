/*
 * Drives the application's window from outside its process and reads back what it shows. Each
 * question starts a new run of the reader script in the AppDesktop's environment and gets trimmed
 * text back. For elements to be clicked, that text starts with screen coordinates, which placeOf()
 * splits and clickAt() hands to xdotool. No answer is kept between calls, so waiting means asking
 * again until the answer fits. TextWatch works the other way round, with one reader running from
 * its constructor until caught().
 */
#include "WindowReader.h"

#include "core/Defaults.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>

namespace vq::test {

// The second process only passes the link on, so it has to end within 30 s. The window then gets
// up to 60 s of its own to show the Dictionary button.
bool WindowReader::openWindow() const
{
    QProcess open;
    open.setProcessEnvironment(m_desktop.environment());
    open.start(QStringLiteral(VQ_APP_BINARY), {QStringLiteral("voxquill://open")});
    return open.waitForFinished(30000) && waitUntil([&] { return hasButton(QStringLiteral("Dictionary")); }, 60000);
}

QString WindowReader::read(const QString& what, const QString& name) const
{
    return output(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VQ_ATSPI_READER), what, name},
                  m_desktop.environment())
        .trimmed();
}

// Each try overwrites the list, so after a timeout the caller gets the last answer, which may be
// empty. clickAt() turns that into false.
QStringList WindowReader::placeOf(const QString& what, const QString& name, int ms) const
{
    QStringList at;
    waitUntil(
        [&] {
            at = read(what, name).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            return at.size() >= 2;
        },
        ms);
    return at;
}

bool WindowReader::clickAt(const QStringList& at)
{
    // The button is pressed only if the move succeeded; otherwise the click would land wherever
    // the pointer happened to be.
    return at.size() >= 2 && xdotool({QStringLiteral("mousemove"), at[0], at[1]}) == 0 &&
        xdotool({QStringLiteral("click"), QStringLiteral("1")}) == 0;
}

bool WindowReader::click(const QString& name, int ms) const
{
    return clickAt(placeOf(QStringLiteral("press"), name, ms));
}

bool WindowReader::press(const QString& name, int ms) const
{
    // The polled question is itself the action: the reader tries to press on each round, and the
    // first "pressed" ends the loop.
    return waitUntil([&] { return read(QStringLiteral("do"), name) == QLatin1String("pressed"); }, ms);
}

bool WindowReader::typeInto(const QString& name, const QString& typed, int ms, const QString& kind) const
{
    // xdotool types into whatever has the keyboard, so the click that focuses the field must come
    // first.
    return clickAt(placeOf(kind, name, ms)) &&
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), typed}) == 0;
}

std::optional<bool> WindowReader::switchState(const QString& name) const
{
    const QStringList at = read(QStringLiteral("switch"), name).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A full answer is x, y and state: "412 300 on" gives true, "412 300 off" gives false, and an
    // empty answer gives nothing.
    if (at.size() != 3)
        return std::nullopt;
    return at[2] == QLatin1String("on");
}

bool WindowReader::flipSwitch(const QString& name, bool on, int ms) const
{
    // An absent state equals neither true nor false, so a switch that vanishes for a moment keeps
    // the wait going. Finding and settling each get the full `ms`.
    return clickAt(placeOf(QStringLiteral("switch"), name, ms)) &&
        waitUntil([&] { return switchState(name) == on; }, ms);
}

bool WindowReader::walkToTheEnd(int steps) const
{
    if (!click(QStringLiteral("Continue")))
        return false;
    // A step is one pause and one action, so the default 80 steps pause for up to 32 s in total.
    for (int i = 0; i < steps && !appLogHas("Finished the walkthrough", 0); ++i) {
        QThread::msleep(400);
        // Skip is looked for before Return is sent, because a practice step waits for a take.
        if (hasButton(QStringLiteral("Skip"))) {
            if (!click(QStringLiteral("Skip")))
                return false;
            continue;
        }
        if (xdotool({QStringLiteral("key"), QStringLiteral("Return")}) != 0)
            return false;
    }
    return appLogHas("Finished the walkthrough", 10000);
}

QImage WindowReader::picture() const
{
    // The application's largest window that shows: the main window (the pill is far smaller).
    const QString pid = QString::number(m_desktop.app().processId());
    const QStringList ids = output(QStringLiteral("xdotool"),
                                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                    pid})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    WId best = 0;
    qint64 bestArea = 0;
    for (const QString& id : ids) {
        qint64 width = 0;
        qint64 height = 0;
        const QStringList lines = output(QStringLiteral("xdotool"),
                                         {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id.trimmed()})
                                      .split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            if (line.startsWith(QStringLiteral("WIDTH=")))
                width = line.mid(6).toLongLong();
            else if (line.startsWith(QStringLiteral("HEIGHT=")))
                height = line.mid(7).toLongLong();
        }
        // A window whose size could not be read has area 0 and is never chosen. A window of
        // 1000x700 (700000) beats one of 300x60 (18000); on a tie the first listed stays.
        if (width * height > bestArea) {
            bestArea = width * height;
            best = WId(id.trimmed().toULongLong());
        }
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (best == 0 || screen == nullptr)
        return {};
    return screen->grabWindow(best).toImage();
}

// The script takes seconds, so 2500 ms is passed as "2.5".
TextWatch::TextWatch(const AppDesktop& desktop, const QString& prefix, int ms) : m_ms(ms)
{
    m_reader.setProcessEnvironment(desktop.environment());
    m_reader.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral(VQ_ATSPI_READER), QStringLiteral("await"), prefix, QString::number(ms / 1000.0)});
}

// Ends a reader that a test left behind without waiting for its text.
TextWatch::~TextWatch()
{
    if (m_reader.state() != QProcess::NotRunning) {
        m_reader.kill();
        m_reader.waitForFinished(5000);
    }
}

// Reading takes the output out of the process, so a second call returns an empty text.
QString TextWatch::caught()
{
    // The reader gives up by itself after its time; the margin covers its start on a slow machine.
    waitUntil([&] { return m_reader.state() == QProcess::NotRunning; }, m_ms + 30000);
    return QString::fromUtf8(m_reader.readAllStandardOutput()).trimmed();
}

bool saveScreen(const QString& path)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return false;
    QDir().mkpath(QFileInfo(path).path());
    // Window 0 stands for the whole screen.
    return screen->grabWindow(0).save(path);
}

std::optional<bool> storedFlag(const QString& key)
{
    const Defaults stored(Defaults::defaultFilePath());
    // Asking contains() first keeps an absent key apart from one stored as false.
    return stored.contains(key) ? std::optional<bool>(stored.boolValue(key)) : std::nullopt;
}

// A null image gives 0, the same as a black one. A 10x10 image is sampled at 0, 4 and 8 each way,
// so nine pixels count.
double meanLightness(const QImage& image)
{
    if (image.isNull())
        return 0;
    double sum = 0;
    qint64 n = 0;
    // Every fourth pixel each way is plenty for a mean.
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4, ++n)
            sum += QColor(image.pixel(x, y)).lightnessF();
    return n == 0 ? 0 : sum / double(n);
}

} // namespace vq::test
