#include "window/Platform.h"
#include "window/QuimbelApp.h"

#include <QApplication>
#ifdef QUIMBEL_STARTUP_CHECK
#include "StartupCheck.h"
#endif

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SystemFolderChooser chooser;
    SystemUrlOpener opener;
    QuimbelApp window(Platform{chooser, opener});
    window.show();
#ifdef QUIMBEL_STARTUP_CHECK
    closeOnceExposed(window);
#endif
    return app.exec();
}
