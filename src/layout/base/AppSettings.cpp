/*
 * Chooses where settings live each time they are opened, by testing whether the portable file
 * stands beside the program; nothing is remembered between calls.
 */
#include "AppSettings.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace AppSettings
{

QString portableFile()
{
    const QString path = QCoreApplication::applicationDirPath() + u'/' + portableName;
    // A folder of that name does not count.
    return QFileInfo(path).isFile() ? path : QString();
}

std::unique_ptr<QSettings> open()
{
    const QString portable = portableFile();
    return portable.isEmpty() ? std::make_unique<QSettings>()
                              : std::make_unique<QSettings>(portable, QSettings::IniFormat);
}

} // namespace AppSettings
