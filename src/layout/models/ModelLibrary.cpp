#include "ModelLibrary.h"

#include "layout/base/AppSettings.h"
#include "layout/base/FoldedText.h"
#include "layout/base/FrenchText.h"
#include "layout/base/InputFile.h"
#include "layout/base/Limits.h"
#include "layout/base/NaturalOrder.h"
#include "layout/base/OutputError.h"
#include "layout/files/LayoutFile.h"
#include "layout/filling/NameTemplate.h"
#include "tree/DiskEntry.h"
#include "tree/TreeWalk.h"
#include "tree/WindowsNames.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <algorithm>
#include <thread>

namespace
{

const QString folderKey = QStringLiteral("modelsFolder");
const QString shippedRoot = QStringLiteral(":/models");

// What a layout makes with its default values: a repeated item counts once per copy, below a
// repeated folder once per copy of that folder. Past the limit of a fill, counting stops growing,
// so that no product of two counts can overflow.
constexpr qint64 most = Limits::maxFilledItems + 1;

qint64 copiesOf(const std::string& name)
{
    return NameTemplate::isPlain(name)
               ? 1
               : std::min(most, NameTemplate::parse(QString::fromStdString(name)).copies());
}

void countMade(const Folders& roots, qint64& folders, qint64& files)
{
    walkTree(
        roots, qint64(1),
        [&folders](qint64 above, const FolderStructure& folder, std::size_t) {
            const qint64 copies = std::min(most, above * copiesOf(folder.name));
            folders = std::min(most, folders + copies);
            return copies;
        },
        [&files](qint64 above, const FolderStructure& folder, std::size_t index) {
            files = std::min(most, files + std::min(most, above * copiesOf(folder.files[index])));
        });
}

// The library shows and searches a description of a few lines: a longer one is cut, so that
// a huge one can slow neither the search nor the list.
QString libraryDescription(const QString& description)
{
    if (description.size() <= ModelLibrary::maxDescriptionLength)
        return description;
    return description.left(ModelLibrary::maxDescriptionLength) + QChar(0x2026);
}

Model modelOf(Model::Origin origin, const QString& category, const QString& path,
              const LayoutFormat::Contents& contents)
{
    Model model;
    model.origin = origin;
    model.category = category;
    model.name = QFileInfo(path).completeBaseName();
    model.description = libraryDescription(contents.description);
    model.path = path;
    countMade(contents.folders, model.folders, model.files);
    model.searchText = FoldedText::fold(model.name + QLatin1Char(' ') + model.description +
                                        QLatin1Char(' ') + model.category);
    return model;
}

// A shipped model is compiled into the program, not a file of the disk that InputFile would
// check: only Qt's resource system reads it.
LayoutFormat::Contents shippedContents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw InputError(QStringLiteral("Modèle fourni introuvable : %1").arg(path));
    return LayoutFormat::readContents(file.readAll());
}

void sortModels(std::vector<Model>& models)
{
    const NaturalOrder order;
    std::sort(models.begin(), models.end(), [&order](const Model& a, const Model& b) {
        if (const int byCategory = order.compare(a.category, b.category))
            return byCategory < 0;
        return order.compare(a.name, b.name) < 0;
    });
}

// On Windows any reparse point (a symbolic link, a junction).
bool isLink(const QString& path)
{
    return diskEntryAt(path.toStdString()) == DiskEntry::link;
}

// The layout files directly in `folder`, by path. A link is left out: what it leads to is outside
// the library, or a model of it listed twice.
QStringList layoutFilesIn(const QString& folder)
{
    QStringList paths;
    QDirIterator files(folder, {QLatin1Char('*') + ModelLibrary::suffix},
                       QDir::Files | QDir::Readable | QDir::Hidden);
    while (files.hasNext())
        if (const QString path = files.next(); !isLink(path))
            paths.append(path);
    return paths;
}

struct ModelFile {
    QString category;
    QString path;
};

// The layout files of `folder` and of its categories, one level deep, found by their names
// alone: none is read. A category that is a link is left out, as a file that is one.
std::vector<ModelFile> modelFilesIn(const QString& folder)
{
    std::vector<ModelFile> files;
    for (const QString& path : layoutFilesIn(folder))
        files.push_back({QString(), path});
    QDirIterator categories(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable);
    while (categories.hasNext()) {
        const QString category = categories.next();
        if (isLink(category))
            continue;
        for (const QString& path : layoutFilesIn(category))
            files.push_back({QFileInfo(category).fileName(), path});
    }
    return files;
}

// One of the user's models, read within the library's limit of size. Throws InputError.
Model mineAt(const ModelFile& file)
{
    return modelOf(Model::Origin::Mine, file.category, QFileInfo(file.path).absoluteFilePath(),
                   LayoutFile::loadContents(file.path, ModelLibrary::maxModelBytes));
}

// Reading a model is mostly parsing its JSON: a share of hundreds of models is read on every
// core. `readOne(i)` runs once for each i below `count` unless cancelled first.
template <typename ReadOne>
void readInParallel(std::size_t count, const std::atomic<bool>* cancelled, ReadOne readOne)
{
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < count && !(cancelled && *cancelled); i = next++)
            readOne(i);
    };
    const std::size_t helpers =
        std::min<std::size_t>(count / 16, std::max(1, QThread::idealThreadCount()) - 1);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < helpers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
}

QString skippedText(const QStringList& damaged)
{
    const QString first = QFileInfo(damaged.first()).fileName();
    return damaged.size() == 1 ? QStringLiteral("1 modèle illisible ignoré : %1").arg(first)
                               : QStringLiteral("%1 modèles illisibles ignorés, dont %2")
                                     .arg(FrenchText::number(damaged.size()), first);
}

} // namespace

QString Model::sizeText() const
{
    const auto count = [](qint64 n, const QString& one, const QString& many) {
        return n > Limits::maxFilledItems
                   ? QStringLiteral("plus de %1 %2")
                         .arg(FrenchText::number(Limits::maxFilledItems), many)
                   : FrenchText::count(n, one, many);
    };
    return count(folders, QStringLiteral("dossier"), QStringLiteral("dossiers")) +
           QStringLiteral(", ") +
           count(files, QStringLiteral("fichier"), QStringLiteral("fichiers"));
}

bool Model::matches(const QString& foldedQuery) const
{
    const QStringList words = foldedQuery.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return std::all_of(words.begin(), words.end(),
                       [this](const QString& word) { return searchText.contains(word); });
}

namespace ModelLibrary
{

QString defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/Quimbel/Modèles");
}

QString folder()
{
    const QString chosen = AppSettings::open()->value(folderKey).toString();
    return chosen.isEmpty() ? defaultFolder() : chosen;
}

void setFolder(const QString& folder)
{
    AppSettings::open()->setValue(folderKey, folder);
}

const std::vector<Model>& shipped()
{
    static const std::vector<Model> models = [] {
        std::vector<Model> read;
        QDirIterator files(shippedRoot, {QLatin1Char('*') + suffix}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString category = QFileInfo(path).dir().path() == shippedRoot
                                         ? QString()
                                         : QFileInfo(path).dir().dirName();
            read.push_back(modelOf(Model::Origin::Shipped, category, path, shippedContents(path)));
        }
        sortModels(read);
        return read;
    }();
    return models;
}

ModelFolder scan(const QString& folder, const std::atomic<bool>* cancelled)
{
    ModelFolder found;
    const QFileInfo info(folder);
    if (!info.isDir()) {
        found.problem = QStringLiteral("Dossier des modèles introuvable : %1")
                            .arg(QDir::toNativeSeparators(folder));
        return found;
    }
    if (!info.isReadable() || !QDir(folder).isReadable()) {
        found.problem = QStringLiteral("Dossier des modèles illisible : %1")
                            .arg(QDir::toNativeSeparators(folder));
        return found;
    }
    const std::vector<ModelFile> files = modelFilesIn(folder);
    std::vector<std::optional<Model>> read(files.size());
    readInParallel(files.size(), cancelled, [&](std::size_t i) {
        try {
            read[i] = mineAt(files[i]);
        } catch (const InputError&) {
        }
    });
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (read[i])
            found.models.push_back(std::move(*read[i]));
        else if (!cancelled || !*cancelled)
            found.damaged.append(files[i].path);
    }
    sortModels(found.models);
    if (!found.damaged.isEmpty())
        found.problem = skippedText(found.damaged);
    return found;
}

LayoutFormat::Contents load(const Model& model)
{
    return model.origin == Model::Origin::Shipped
               ? shippedContents(model.path)
               : LayoutFile::loadContents(model.path, maxModelBytes);
}

Model find(const QString& name, const QString& folder)
{
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const QString wantedName = FoldedText::fold(name.mid(slash + 1));
    const QString wantedCategory = slash < 0 ? QString() : FoldedText::fold(name.left(slash));
    const auto isWanted = [&](const QString& modelName, const QString& category) {
        return FoldedText::fold(modelName) == wantedName &&
               (slash < 0 || FoldedText::fold(category) == wantedCategory);
    };
    std::vector<Model> matching;
    for (const Model& model : shipped())
        if (isWanted(model.name, model.category))
            matching.push_back(model);
    // Only the files of that name are read. A damaged one says what is wrong with it rather than
    // that there is none.
    if (QFileInfo(folder).isDir())
        for (const ModelFile& file : modelFilesIn(folder))
            if (isWanted(QFileInfo(file.path).completeBaseName(), file.category))
                matching.push_back(mineAt(file));
    if (matching.empty())
        throw InputError(QStringLiteral("Aucun modèle ne s'appelle « %1 » (quimbel-cli modeles "
                                        "les énumère).")
                             .arg(name));
    // The user's own model is meant rather than a shipped one of the same name: they made it to
    // be used, and a shipped model could not be told apart from it otherwise.
    if (std::any_of(matching.begin(), matching.end(),
                    [](const Model& model) { return model.origin == Model::Origin::Mine; }))
        std::erase_if(matching,
                      [](const Model& model) { return model.origin == Model::Origin::Shipped; });
    if (matching.size() > 1) {
        QStringList names;
        for (const Model& model : matching)
            names.append(model.category.isEmpty() ? model.name
                                                  : model.category + QLatin1Char('/') + model.name);
        throw InputError(QStringLiteral("Plusieurs modèles s'appellent « %1 » : %2. Précisez la "
                                        "catégorie (modele:Catégorie/Nom).")
                             .arg(name, names.join(QStringLiteral(", "))));
    }
    return matching.front();
}

QString pathFor(const QString& folder, const QString& category, const QString& name)
{
    QString path = folder;
    if (!category.isEmpty())
        path += QLatin1Char('/') + category;
    return path + QLatin1Char('/') + name + suffix;
}

std::optional<QString> problemWithName(const QString& name, const QString& category)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Le nom du modèle est vide.");
    for (const auto& [text, what] : {std::pair{name, QStringLiteral("Le nom")},
                                     std::pair{category, QStringLiteral("La catégorie")}}) {
        if (text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\')))
            return QStringLiteral("%1 ne peut contenir ni « / » ni « \\ ».").arg(what);
        if (!isPortableWindowsComponent(text.toStdString()) || text == QLatin1String(".") ||
            text == QLatin1String(".."))
            return QStringLiteral("%1 « %2 » n'est pas un nom de fichier valide sous Windows.")
                .arg(what, text);
    }
    return std::nullopt;
}

bool canWriteIn(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    QTemporaryFile probe(folder + QStringLiteral("/.quimbel-XXXXXX"));
    return probe.open();
}

void refuseLinks(const QString& folder, const QString& category, const QString& name)
{
    const QString path = pathFor(folder, category, name);
    const QString reason = !category.isEmpty() && isLink(folder + QLatin1Char('/') + category)
                               ? QStringLiteral("un lien occupe la place de cette catégorie")
                           : isLink(path) ? QStringLiteral("un lien occupe la place de ce modèle")
                                          : QString();
    if (!reason.isEmpty())
        throw OutputError(QStringLiteral("Échec de l'enregistrement : %1 (%2)")
                              .arg(QDir::toNativeSeparators(path), reason));
}

QString save(const QString& folder, const QString& category, const QString& name,
             const QString& description, const Folders& folders)
{
    refuseLinks(folder, category, name);
    const QString path = pathFor(folder, category, name);
    if (!QDir().mkpath(QFileInfo(path).path()))
        throw OutputError(QStringLiteral("Échec de l'enregistrement : %1 (le dossier ne peut pas "
                                         "être créé)")
                              .arg(QDir::toNativeSeparators(path)));
    LayoutFile::save(path, folders, description);
    return path;
}

} // namespace ModelLibrary
