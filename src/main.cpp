/*
 * Builds the Qt application, gives the window its chooser, opener and file dialogs, starts it with
 * the arguments and runs the event loop.
 */
#include "widgets/Typeface.h"
#include "window/QuimbelApp.h"
#include "window/base/Platform.h"

#include <QApplication>
#ifdef QUIMBEL_STARTUP_CHECK
#include "StartupCheck.h"
#endif

int main(int argc, char* argv[])
{
    Typeface::chooseFontEngine();
#ifdef Q_OS_WIN
    const QByteArrayList rawArguments; // Windows gives the arguments as UTF-16 already
#else
    // Taken before QApplication is built, since Qt removes the options it recognises from argv.
    const QByteArrayList rawArguments(argv, argv + argc);
#endif
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quimbel"));
    QCoreApplication::setApplicationName(QStringLiteral("Quimbel"));
    // Declared before the window so that they outlive it: locals are destroyed in reverse order.
    SystemFolderChooser chooser;
    SystemUrlOpener opener;
    SystemFileDialogs files;
    QuimbelApp window(Platform{chooser, opener, files});
    window.show();
    window.start(QCoreApplication::arguments(), rawArguments);
#ifdef QUIMBEL_STARTUP_CHECK
    closeOnceExposed(window);
#endif
    return app.exec();
}
