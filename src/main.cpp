#include "window/Platform.h"
#include "window/QuimbelApp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SystemFolderChooser chooser;
    SystemUrlOpener opener;
    QuimbelApp window(Platform{chooser, opener});
    window.show();
    return app.exec();
}
