// The yardstick for start-up: a plain Qt Widgets main window of Quimbel's size with a tool
// bar and a button, ending right after its first paint like the startup benchmark.
#include "FirstPaintExit.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QToolBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.addToolBar(QStringLiteral("Outils"))->addAction(QStringLiteral("Action"));
    window.setCentralWidget(new QPushButton(QStringLiteral("Bouton")));
    window.resize(960, 720);
    exitAfterFirstPaint(&window);
    window.show();
    return app.exec();
}
