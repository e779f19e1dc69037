#pragma once

#include "layout/files/LayoutFormat.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>
#include <vector>

// One model of the library: a layout offered to start from.
struct Model {
    enum class Origin { Shipped, Mine };
    Origin origin = Origin::Shipped;
    QString category; // the subfolder it sits in; empty at the top of its folder
    QString name;     // the file's name without « .quimbel »
    QString description;
    // What it makes with its default values: each repeat's copies, optional folders included.
    qint64 folders = 0;
    qint64 files = 0;
    QString path; // « :/models/… » for a shipped model, the file's absolute path otherwise
    // Name, description and category folded together (FoldedText), for the search.
    QString searchText;

    // « 14 dossiers, 3 fichiers »
    QString sizeText() const;
    // Every word of a folded query is found in the name, description or category.
    bool matches(const QString& foldedQuery) const;
};

// What a look at a models folder found: its models by category then name (in natural order),
// and, in one line, what kept some or all of it from being read (a missing or unreadable folder,
// damaged files); empty when all went well.
struct ModelFolder {
    std::vector<Model> models;
    QString problem;
    QStringList damaged; // the paths of the files that could not be read as layouts
};

// The library of models: those shipped with Quimbel, compiled in under « :/models/ », and the
// user's own, the .quimbel files of a models folder, a subfolder of it being a category. The
// folder may be anywhere, a read-only network share included; only saving needs to write.
namespace ModelLibrary
{
inline const QString suffix = QStringLiteral(".quimbel");
// A model file larger than this is not read: the library lists it among the damaged ones, and
// `modele:` refuses it. Models people write are a few kilobytes.
inline constexpr qint64 maxModelBytes = 4LL * 1024 * 1024;
// Characters of a description the library shows and searches; a longer one is cut, with « … ».
inline constexpr qsizetype maxDescriptionLength = 2000;

// « Documents/Quimbel/Modèles » in the user's documents folder.
QString defaultFolder();
// The folder the user chose (kept in the settings), the default one otherwise.
QString folder();
void setFolder(const QString& folder);

// Read once, in their order of the library.
const std::vector<Model>& shipped();
// Models in `folder` and its subfolders, one level deep; a file or a subfolder that is a link
// is left out, the library staying inside its folder. Reading stops early, with what was read,
// when `cancelled` turns true.
ModelFolder scan(const QString& folder, const std::atomic<bool>* cancelled = nullptr);

// Throws InputError naming the model and what is wrong.
LayoutFormat::Contents load(const Model& model);

// The model named `name` (« Nom » or « Catégorie/Nom », without regard to case or accents),
// the user's own in `folder` before a shipped one of the same name; only the files of that name
// are read. Throws InputError when none or several match.
Model find(const QString& name, const QString& folder);

// Where a model of that name and category is saved in `folder`.
QString pathFor(const QString& folder, const QString& category, const QString& name);
// Why a model cannot bear that name or category (a character Windows refuses, a slash, an
// empty name…); nothing when it can.
std::optional<QString> problemWithName(const QString& name, const QString& category);
// Whether models can be saved in `folder` at all: it is created when missing, and a file is
// tried there (a read-only share says no only when written to).
bool canWriteIn(const QString& folder);
// Throws OutputError (« Échec de l'enregistrement : … (un lien occupe la place de ce modèle) »)
// when a link stands where the model or its category goes: saving would write where it leads.
void refuseLinks(const QString& folder, const QString& category, const QString& name);
// Saves the layout as a model, replacing a model of that name and category. Throws OutputError
// (« Échec de l'enregistrement : … ») when it cannot be written, or as refuseLinks() does.
QString save(const QString& folder, const QString& category, const QString& name,
             const QString& description, const Folders& folders);
} // namespace ModelLibrary
