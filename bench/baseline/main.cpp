// The yardstick for the program's start-up, memory and idle figures: the least a Qt Widgets
// program with the same window size, a menu bar and a one-second timer costs.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Omenday Baseline"));
    window.setCentralWidget(new QWidget);
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), &app, &QCoreApplication::quit);
    window.setFixedSize(458, 458);

    int ticks = 0;
    QTimer timer;
    timer.setInterval(1000);
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start();

    window.show();
    return app.exec();
}
