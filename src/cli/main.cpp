#include "Cli.h"
#include "Console.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    // Before anything opens a file, which could take the number of a closed standard stream.
    Console::setUp();
#ifdef Q_OS_WIN
    const QByteArrayList rawArguments; // Windows gives the arguments as UTF-16 already
#else
    const QByteArrayList rawArguments(argv, argv + argc);
#endif
    QCoreApplication app(argc, argv);
    // The window's settings: the models folder it uses is the one « modele:NOM » looks in.
    QCoreApplication::setOrganizationName(QStringLiteral("Quimbel"));
    QCoreApplication::setApplicationName(QStringLiteral("Quimbel"));
    return int(Cli::run(QCoreApplication::arguments(), rawArguments));
}
