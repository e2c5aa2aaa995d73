#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

namespace vq::test {

// The script errors of the views (a TypeError or ReferenceError the QML engine reports as a
// warning: a binding that read a property of an object not there) printed while it lives. The
// messages still reach the handler that was installed before it.
//     ScriptErrors errors;
//     ... load, use and end a view ...
//     EXPECT_EQ(errors.seen(), QStringList());
class ScriptErrors {
public:
    ScriptErrors() { s_previous = qInstallMessageHandler(&ScriptErrors::handle); }
    ~ScriptErrors()
    {
        qInstallMessageHandler(s_previous);
        s_previous = nullptr;
        std::lock_guard lock(mutex());
        seenList().clear();
    }
    ScriptErrors(const ScriptErrors&) = delete;
    ScriptErrors& operator=(const ScriptErrors&) = delete;

    QStringList seen() const
    {
        std::lock_guard lock(mutex());
        return seenList();
    }

    // Whether a line of a log or a message is a script error of a view.
    static bool isScriptError(const QString& line)
    {
        return line.contains(QLatin1String("TypeError:")) || line.contains(QLatin1String("ReferenceError:"));
    }
    // The lines of `log` that are script errors of a view.
    static QStringList in(const QString& log)
    {
        QStringList out;
        for (const QString& line : log.split(QLatin1Char('\n')))
            if (isScriptError(line))
                out.append(line);
        return out;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (isScriptError(message)) {
            std::lock_guard lock(mutex());
            seenList().append(message);
        }
        if (s_previous)
            s_previous(type, context, message);
    }
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static QStringList& seenList()
    {
        static QStringList list;
        return list;
    }
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace vq::test
