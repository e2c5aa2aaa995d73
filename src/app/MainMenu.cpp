/*
 * Describes the menu as data and turns its key bindings into shortcuts for the whole application.
 * A key press goes from the filter to itemFor(), which finds the matching item, and then to
 * perform(). Quit goes to the Application object, while an editing command is called by name on
 * the object with the focus. The filter swallows the key only when perform() reports success.
 * install() needs an existing application object.
 */
#include "app/MainMenu.h"

#include "app/Application.h"
#include "core/Localized.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaObject>

namespace vq {

namespace {

// The names are those of the argument-free methods that perform() looks for on the focused object.
// Quit has no such method and gives null.
const char* methodName(MainMenu::Command command)
{
    switch (command) {
    case MainMenu::Command::undo: return "undo";
    case MainMenu::Command::redo: return "redo";
    case MainMenu::Command::cut: return "cut";
    case MainMenu::Command::copy: return "copy";
    case MainMenu::Command::paste: return "paste";
    case MainMenu::Command::selectAll: return "selectAll";
    case MainMenu::Command::terminate: break;
    }
    return nullptr;
}

// Sees every key press of the application before its target does.
class ShortcutFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Other flags, such as the keypad one, are dropped, since they would make the combination
        // differ from the bound keys.
        const Qt::KeyboardModifiers mods = key->modifiers() &
            (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
        const MainMenu::Item* item = MainMenu::itemFor(QKeySequence(QKeyCombination(mods, Qt::Key(key->key()))));
        // True ends the event here. With Ctrl+C on an object that has no copy(), the result is
        // false and the object still receives the key.
        return item && MainMenu::perform(item->command);
    }
};

const QString kFilterName = QStringLiteral("vq.mainMenuShortcuts");

} // namespace

QList<MainMenu::Menu> MainMenu::menus()
{
    const Item separator;
    return {
        Menu{{},
             {Item{QString::fromLatin1(QT_TRID_NOOP("appMenu.quit %@")), QStringLiteral("Voxquill"), Command::terminate,
                   QKeySequence(Qt::CTRL | Qt::Key_Q)}}},
        Menu{QString::fromLatin1(QT_TRID_NOOP("appMenu.edit")),
             {
                 Item{QString::fromLatin1(QT_TRID_NOOP("appMenu.edit.undo")),
                      {},
                      Command::undo,
                      QKeySequence(Qt::CTRL | Qt::Key_Z)},
                 Item{QString::fromLatin1(QT_TRID_NOOP("appMenu.edit.redo")),
                      {},
                      Command::redo,
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                 separator,
                 Item{QString::fromLatin1(QT_TRID_NOOP("appMenu.edit.cut")),
                      {},
                      Command::cut,
                      QKeySequence(Qt::CTRL | Qt::Key_X)},
                 Item{QString::fromLatin1(QT_TRID_NOOP("appMenu.edit.copy")),
                      {},
                      Command::copy,
                      QKeySequence(Qt::CTRL | Qt::Key_C)},
                 Item{QString::fromLatin1(QT_TRID_NOOP("appMenu.edit.paste")),
                      {},
                      Command::paste,
                      QKeySequence(Qt::CTRL | Qt::Key_V)},
                 separator,
                 Item{QString::fromLatin1(QT_TRID_NOOP("appMenu.edit.selectAll")),
                      {},
                      Command::selectAll,
                      QKeySequence(Qt::CTRL | Qt::Key_A)},
             }},
    };
}

QString MainMenu::title(const Item& item)
{
    if (item.titleArgument.isEmpty())
        return localized(item.titleKey);
    return localized(item.titleKey, {TextArg(item.titleArgument)});
}

const MainMenu::Item* MainMenu::itemFor(const QKeySequence& keys)
{
    // Built once and kept, because the returned pointer refers to an item inside this list.
    static const QList<Menu> all = menus();
    for (const Menu& menu : all)
        for (const Item& item : menu.items)
            if (!item.isSeparator() && item.keys == keys)
                return &item;
    return nullptr;
}

void MainMenu::install()
{
    QCoreApplication* app = QCoreApplication::instance();
    // The named child marks an earlier installation; a second filter would handle keys the first
    // one let through again. Without an application nothing is recorded, so a later call can still
    // install.
    if (!app || app->findChild<QObject*>(kFilterName, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new ShortcutFilter(app);
    filter->setObjectName(kFilterName);
    app->installEventFilter(filter);
}

bool MainMenu::perform(Command command)
{
    if (command == Command::terminate) {
        Application::shared().terminate();
        // Reports that the command was handled, even if the delegate puts the quit off or declines
        // it.
        return true;
    }
    QObject* target = QGuiApplication::focusObject();
    const char* name = methodName(command);
    if (!target || !name)
        return false;
    const QByteArray signature = QByteArray(name) + "()";
    // Looked up first because invokeMethod() logs a warning for an unknown method, and a focused
    // object without editing commands is an ordinary case. The lookup needs the full signature,
    // such as "copy()", while the call takes the bare name.
    if (target->metaObject()->indexOfMethod(signature.constData()) < 0)
        return false;
    return QMetaObject::invokeMethod(target, name);
}

} // namespace vq
