/*
 * Moves a layout between the document and its file. New, open and open recent hand their action to
 * whenChangesSettled, which runs it at once for an unmodified document and otherwise from the
 * dialog's answer, so these commands may return before anything has happened. Loading and saving
 * meet in remember, which rewrites the recent list in the settings and signals the change. That
 * list has no copy here: it is read back from the settings each time.
 */
#include "LayoutSession.h"

#include "MessageBar.h"
#include "Platform.h"
#include "SaveChangesDialog.h"
#include "document/LayoutDocument.h"
#include "layout/base/AppSettings.h"
#include "layout/files/LayoutFile.h"

#include <QDir>
#include <QFileInfo>

namespace
{

const QString recentKey = QStringLiteral("recentLayouts");

// Adds the extension only where there is none: « plan » becomes « plan.quimbel », « plan.txt »
// stays as it is.
QString withSuffix(QString path)
{
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".quimbel");
    return path;
}

} // namespace

LayoutSession::LayoutSession(LayoutDocument& document, FileDialogs& dialogs, MessageBar& messages,
                             QWidget* window)
    : QObject(window), document_(document), dialogs_(dialogs), messages_(messages), window_(window)
{
}

QString LayoutSession::displayName() const
{
    if (!document_.filePath().isEmpty())
        return QFileInfo(document_.filePath()).fileName();
    return document_.modelName().isEmpty() ? QStringLiteral("Sans titre")
                                           : document_.modelName() + QStringLiteral(" (modèle)");
}

QStringList LayoutSession::recentFiles() const
{
    return AppSettings::open()->value(recentKey).toStringList();
}

void LayoutSession::newLayout()
{
    whenChangesSettled([this] { document_.reset(); });
}

void LayoutSession::open()
{
    whenChangesSettled([this] {
        if (const auto path =
                dialogs_.openFile(window_, QStringLiteral("Ouvrir un modèle"), filter))
            openFile(*path);
    });
}

void LayoutSession::openRecent(const QString& path)
{
    // Checked before the question about unsaved changes, so that nobody has to answer it for a
    // file that cannot be opened.
    if (!QFileInfo::exists(path)) {
        forget(path);
        messages_.showMessage(
            QStringLiteral("Ce modèle n'existe plus : %1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // The path is captured by value because the answer can come after the caller's string is gone.
    whenChangesSettled([this, path] { openFile(path); });
}

void LayoutSession::openFile(const QString& path)
{
    // An absolute path keeps the recent entry valid whatever the working directory, and lets
    // removeAll find the same file again.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    try {
        // The whole file is read before the document is touched, so an InputError here leaves the
        // current layout in place.
        LayoutFormat::Contents contents = LayoutFile::loadContents(absolute);
        document_.reset(std::move(contents.folders), absolute, contents.description);
        remember(absolute);
    } catch (const InputError& error) {
        messages_.showMessage(error.message());
    }
}

bool LayoutSession::save()
{
    // False also means that the user cancelled the file dialog; whenChangesSettled relies on it to
    // hold back its action.
    return document_.filePath().isEmpty() ? saveAs() : saveTo(document_.filePath());
}

bool LayoutSession::saveAs()
{
    const QString untitled =
        document_.modelName().isEmpty() ? QStringLiteral("Sans titre") : document_.modelName();
    const QString suggested = document_.filePath().isEmpty() ? untitled + QStringLiteral(".quimbel")
                                                             : document_.filePath();
    const auto path =
        dialogs_.saveFile(window_, QStringLiteral("Enregistrer le modèle sous"), filter, suggested);
    return path && saveTo(withSuffix(QFileInfo(*path).absoluteFilePath()));
}

bool LayoutSession::saveTo(const QString& path)
{
    try {
        LayoutFile::save(path, document_.folders(), document_.description());
    } catch (const LayoutFile::SaveError& error) {
        messages_.showMessage(error.message());
        return false;
    }
    // Reached only after a successful write: after a SaveError the document is not marked as
    // saved.
    document_.markSaved(path);
    remember(path);
    messages_.showMessage(
        QStringLiteral("Modèle enregistré : %1").arg(QDir::toNativeSeparators(path)));
    return true;
}

void LayoutSession::whenChangesSettled(const std::function<void()>& then)
{
    if (!document_.isModified()) {
        then();
        return;
    }
    // `then` is copied into the callback, since ask returns before the user answers.
    SaveChangesDialog::ask(window_, displayName(), [this, then](SaveChangesDialog::Answer answer) {
        if (answer == SaveChangesDialog::Answer::Discard ||
            (answer == SaveChangesDialog::Answer::Save && save()))
            then();
    });
}

void LayoutSession::remember(const QString& path)
{
    QStringList recent = recentFiles();
    // Removing before prepending keeps a path from appearing twice and moves it to the front; a
    // ninth path pushes out the oldest.
    recent.removeAll(path);
    recent.prepend(path);
    AppSettings::open()->setValue(recentKey, recent.mid(0, maxRecent));
    emit recentFilesChanged();
}

void LayoutSession::forget(const QString& path)
{
    QStringList recent = recentFiles();
    recent.removeAll(path);
    AppSettings::open()->setValue(recentKey, recent);
    emit recentFilesChanged();
}
