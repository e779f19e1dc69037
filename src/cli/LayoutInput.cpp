#include "LayoutInput.h"

#include "Console.h"
#include "layout/base/InputError.h"
#include "layout/base/InputFile.h"
#include "layout/base/Limits.h"
#include "layout/files/Listing.h"
#include "layout/models/ModelLibrary.h"

#include <QDir>
#include <QFileInfo>

namespace LayoutInput
{

namespace
{

const QString modelPrefix = QStringLiteral("modele:");

// A layout is a JSON object: "{", then its first key's quote. A listing may begin with "{" too,
// but with a name's token (« {année} »), never with a quote after it.
bool isLayout(const QByteArray& bytes)
{
    QByteArrayView text(bytes);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    text = text.trimmed();
    if (!text.startsWith('{'))
        return false;
    const QByteArrayView inside = text.sliced(1).trimmed();
    return inside.isEmpty() || inside.startsWith('"') || inside.startsWith('}');
}

QString shown(const QString& path)
{
    return path == u"-" ? QStringLiteral("l'entrée standard") : QDir::toNativeSeparators(path);
}

QByteArray readBytes(const QString& path)
{
    if (path != u"-")
        return InputFile::read(path, Limits::maxInputBytes);
    const QByteArray bytes = Console::readInput(Limits::maxInputBytes + 1);
    if (bytes.size() > Limits::maxInputBytes)
        throw InputError(QStringLiteral("Impossible de lire %1 : plus de %2 Mio.")
                             .arg(shown(path))
                             .arg(Limits::maxInputBytes >> 20));
    return bytes;
}

} // namespace

Folders read(const QString& path, const QString& modelsFolder)
{
    if (path.startsWith(modelPrefix))
        return ModelLibrary::load(ModelLibrary::find(path.sliced(modelPrefix.size()), modelsFolder))
            .folders;
    const QByteArray bytes = readBytes(path);
    QString encodingNote;
    bool leavesUndecided = false;
    Folders folders;
    try {
        // Read from standard input, a layout has no folder of its own: its sources are refused.
        const QString folder = path != u"-" ? QFileInfo(path).absolutePath() : QString();
        folders = isLayout(bytes) ? LayoutFormat::readContents(bytes, folder).folders
                                  : Listing::read(bytes, &encodingNote, Listing::BareLeaves::Files,
                                                  &leavesUndecided);
    } catch (const InputError& error) {
        throw InputError(shown(path) + QStringLiteral(" — ") + error.message());
    }
    if (!encodingNote.isEmpty())
        Console::err(shown(path) + QStringLiteral(" — ") + encodingNote);
    // Nobody is there to ask: the reading of old is kept, and said.
    if (leavesUndecided)
        Console::err(shown(path) +
                     QStringLiteral(" — Éléments sans extension lus comme des fichiers : cette "
                                    "sortie de tree (sans -F) et son total ne disent pas s'ils "
                                    "sont des dossiers"));
    return folders;
}

} // namespace LayoutInput
