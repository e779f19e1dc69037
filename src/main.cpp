#include "widgets/Typeface.h"
#include "window/Platform.h"
#include "window/QuimbelApp.h"

#include <QApplication>
#include <QCommandLineParser>
#ifdef QUIMBEL_STARTUP_CHECK
#include "StartupCheck.h"
#endif

int main(int argc, char* argv[])
{
    Typeface::chooseFontEngine();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quimbel"));
    QCoreApplication::setApplicationName(QStringLiteral("Quimbel"));
    SystemFolderChooser chooser;
    SystemUrlOpener opener;
    SystemFileDialogs files;
    QuimbelApp window(Platform{chooser, opener, files});
    window.show();
    QCommandLineParser options;
    options.addPositionalArgument(QStringLiteral("modèle"),
                                  QStringLiteral("Le modèle (.quimbel) à ouvrir."));
    options.addPositionalArgument(QStringLiteral("dossier"),
                                  QStringLiteral("Le dossier où créer l'arborescence."));
    const QCommandLineOption capture(QStringLiteral("capturer"),
                                     QStringLiteral("Importe ce dossier dans un nouveau modèle."),
                                     QStringLiteral("dossier"));
    options.addOption(capture);
    options.parse(QCoreApplication::arguments());
    window.openArguments(options.positionalArguments());
    if (options.isSet(capture))
        window.captureFolder(options.value(capture));
#ifdef QUIMBEL_STARTUP_CHECK
    closeOnceExposed(window);
#endif
    return app.exec();
}
