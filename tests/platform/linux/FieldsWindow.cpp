// A small Qt window with a plain field and a password field, for the AT-SPI tests: the field
// named on the command line ("plain" or "password") has the focus.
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
    layout->addWidget(plain);
    layout->addWidget(password);
    window.show();
    window.activateWindow();
    (app.arguments().value(1) == QLatin1String("password") ? password : plain)->setFocus();
    return app.exec();
}
