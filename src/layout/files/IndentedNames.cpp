/*
 * Finds the names that indented text would change and turns them into one error message. refused()
 * walks the whole tree, building each path from the prefix its parent hands down, and check()
 * throws only when that list is not empty. Roots go through a stricter test than the entries below
 * them.
 */
#include "IndentedNames.h"

#include "TreeLine.h"
#include "layout/base/EscapedText.h"
#include "layout/base/OutputError.h"
#include "tree/TreeWalk.h"

#include <QStringDecoder>

namespace
{

constexpr qsizetype namedInMessage = 3;

bool isRefused(QStringView name)
{
    return name.isEmpty() || name.startsWith(u' ') || name.startsWith(u'\t') ||
           name.endsWith(u'/') || name.endsWith(u'\\') || name.contains(u'\n') ||
           name.contains(u'\r');
}

bool isRefusedRoot(QStringView name)
{
    const TreeLine::Parts parts = TreeLine::split(name);
    return isRefused(name) ||
           (parts.columns == 0 && parts.connector != TreeLine::Connector::None) ||
           TreeLine::isWindowsPath(name);
}

// QString::fromStdString() would drop a leading U+FEFF, which indented text keeps.
QString textOf(const std::string& name)
{
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)(name);
}

QString shown(const QString& path)
{
    return QStringLiteral("« %1 »").arg(EscapedText::of(path));
}

} // namespace

namespace IndentedNames
{

QStringList refused(const Folders& folders)
{
    QStringList paths;
    // What a folder hands down is the start of its entries' paths: "" for the roots.
    walkTree(
        folders, QString(),
        [&](const QString& prefix, const FolderStructure& folder, std::size_t) {
            const QString name = textOf(folder.name);
            // A prefix is empty for roots alone: even a root with an empty name hands down "/". A
            // refused folder still hands its prefix down, so refused names inside it are listed
            // too.
            if (prefix.isEmpty() ? isRefusedRoot(name) : isRefused(name))
                paths << prefix + name;
            return prefix + name + u'/';
        },
        [&](const QString& prefix, const FolderStructure& folder, std::size_t index) {
            const QString name = textOf(folder.files[index]);
            if (isRefused(name))
                paths << prefix + name;
        });
    return paths;
}

void check(const Folders& folders)
{
    const QStringList paths = refused(folders);
    if (paths.isEmpty())
        return;
    QStringList named;
    // mid() stops at the end of a shorter list. With five refused paths, three are spelled out and
    // " et 2 autres" follows.
    for (const QString& path : paths.mid(0, namedInMessage))
        named << shown(path);
    QString list = named.join(QStringLiteral(", "));
    if (paths.size() > namedInMessage) {
        const qsizetype others = paths.size() - namedInMessage;
        list += QStringLiteral(" et %1 %2")
                    .arg(others)
                    .arg(others > 1 ? QStringLiteral("autres") : QStringLiteral("autre"));
    }
    // Both values go through a single arg() call, which replaces them in one pass: a path that
    // holds "%1" or "%2" is not taken for a placeholder.
    throw OutputError(
        QStringLiteral("Ce modèle ne peut pas s'écrire en liste sans changer %1 : "
                       "%2 ; enregistrez-le au format .quimbel.")
            .arg(paths.size() > 1 ? QStringLiteral("ces noms") : QStringLiteral("ce nom"), list));
}

} // namespace IndentedNames
