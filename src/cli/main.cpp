#include "Cli.h"
#include "Console.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Console::setUp();
    return int(Cli::run(QCoreApplication::arguments()));
}
