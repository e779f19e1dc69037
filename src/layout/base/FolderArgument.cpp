/*
 * Turns a trailing quote back into a backslash, on Windows only.
 */
#include "FolderArgument.h"

namespace FolderArgument
{

QString read(const QString& argument)
{
#ifdef Q_OS_WIN
    if (argument.endsWith(u'"'))
        return argument.chopped(1) + u'\\';
#endif
    return argument;
}

} // namespace FolderArgument
