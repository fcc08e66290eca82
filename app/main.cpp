#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane Clinara"));
    QLabel placeholder(QStringLiteral("Corvane Clinara"));
    placeholder.show();
    return app.exec();
}
