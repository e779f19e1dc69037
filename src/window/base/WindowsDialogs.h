#pragma once

#include <QString>
#include <optional>

class QWidget;

// The system's own file and folder dialogs on Windows, called directly rather than through
// QFileDialog, which writes its last folder and history into the registry (under
// « QtProject ») whatever the program's settings say: the portable copy must write nothing
// there. The same answers as QFileDialog's static functions: a path with "/" for a file, with
// the system's separators for a folder, nothing when the user cancels. `filter` is in
// QFileDialog's form, « Modèles Quimbel (*.quimbel);;Tous les fichiers (*) ». Windows only.
namespace WindowsDialogs
{
// Opens on `start` when one is given.
std::optional<QString> chooseFolder(QWidget* parent, const QString& start);
std::optional<QString> openFile(QWidget* parent, const QString& title, const QString& filter);
// `suggested` is a file name, or a full path whose folder the dialog opens in.
std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& filter,
                                const QString& suggested);
} // namespace WindowsDialogs
