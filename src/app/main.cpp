#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brindlemoor"));
    QApplication::setApplicationName(QStringLiteral("Brindlemoor"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Brindlemoor"));
    window.resize(1200, 800);
    window.show();
    return app.exec();
}
