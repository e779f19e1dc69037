// Quimbel started exactly as its main() does, ending right after the window's first paint.
#include "FirstPaintExit.h"
#include "window/QuimbelApp.h"
#include "window/base/Platform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SystemFolderChooser chooser;
    SystemUrlOpener opener;
    SystemFileDialogs files;
    QuimbelApp window(Platform{chooser, opener, files});
    exitAfterFirstPaint(&window);
    window.show();
    return app.exec();
}
