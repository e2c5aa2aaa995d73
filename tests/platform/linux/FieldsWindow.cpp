// A small Qt window with a plain field, a password field and a read-only field, for the AT-SPI
// tests: the field named on the command line ("plain", "password" or "readonly") has the focus.
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Fields"));
    auto* layout = new QVBoxLayout(&window);
    auto* plain = new QLineEdit(QStringLiteral("Ada Lovelace"));
    auto* password = new QLineEdit(QStringLiteral("hunter2"));
    password->setEchoMode(QLineEdit::Password);
    auto* readOnly = new QLineEdit(QStringLiteral("Read me only"));
    readOnly->setReadOnly(true);
    layout->addWidget(plain);
    layout->addWidget(password);
    layout->addWidget(readOnly);
    window.show();
    window.activateWindow();
    const QString which = app.arguments().value(1);
    (which == QLatin1String("password") ? password : which == QLatin1String("readonly") ? readOnly : plain)->setFocus();
    return app.exec();
}
