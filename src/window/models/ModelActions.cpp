/*
 * Carries out the window's commands on models, between the open document, the session and the
 * model library. Opening and editing hand their change to session_.whenChangesSettled(), so the
 * current layout is not replaced before that callback runs. Saving takes three steps:
 * saveAsModel() collects the request, save() checks the target and asks before replacing, and
 * writeModel() does the writing. The input and output errors caught on the way end as text in the
 * message bar.
 */
#include "ModelActions.h"

#include "ModelLibraryPage.h"
#include "SaveModelDialog.h"
#include "document/LayoutDocument.h"
#include "layout/base/OutputError.h"
#include "layout/models/ModelLibrary.h"
#include "window/base/ConfirmDialog.h"
#include "window/base/LayoutSession.h"
#include "window/base/MessageBar.h"
#include "window/base/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

ModelActions::ModelActions(LayoutDocument& document, LayoutSession& session, FolderChooser& chooser,
                           MessageBar& messages, ModelLibraryPage& library, QWidget* window)
    : QObject(window), document_(document), session_(session), chooser_(chooser),
      messages_(messages), library_(library), window_(window)
{
}

// The model is read before any question: one that cannot be read changes nothing.
void ModelActions::openModel(const Model& model)
{
    // Shared, because the callback may need the loaded contents after this method has returned. It
    // moves the folders out of them, so it is meant to run once.
    std::shared_ptr<LayoutFormat::Contents> contents;
    try {
        contents = std::make_shared<LayoutFormat::Contents>(ModelLibrary::load(model));
    } catch (const InputError& error) {
        messages_.showMessage(error.message());
        return;
    }
    session_.whenChangesSettled([this, contents, name = model.name] {
        document_.reset(std::move(contents->folders), QString(), contents->description, name);
        emit modelOpened();
    });
}

void ModelActions::editModel(const Model& model)
{
    // A copy of the path, so that the callback doesn't depend on the caller's `model` staying
    // alive. Unlike openModel(), nothing is read here beforehand.
    const QString path = model.path;
    session_.whenChangesSettled([this, path] { session_.openFile(path); });
}

// The layout's file name, else its first folder's name.
QString ModelActions::suggestedName() const
{
    if (!document_.filePath().isEmpty())
        return QFileInfo(document_.filePath()).completeBaseName();
    // A layout without a file that carries a model's name offers that name before falling back to
    // its first folder.
    if (!document_.modelName().isEmpty())
        return document_.modelName();
    return document_.folders().empty() ? QString()
                                       : QString::fromStdString(document_.folders()[0]->name);
}

void ModelActions::saveAsModel()
{
    if (document_.folders().empty()) {
        messages_.showMessage(QStringLiteral("Le modèle est vide : il n'y a rien à enregistrer."));
        return;
    }
    const ModelRequest start{suggestedName(), document_.description(), QString()};
    SaveModelDialog::ask(window_, start, library_.categories(), ModelLibrary::folder(),
                         [this](const ModelRequest& request) { save(request); });
}

// The checks go from the folder to the single file, and the first that fails ends the save with a
// message. An existing file is replaced only from the confirmation's callback; a new one is
// written straight away.
void ModelActions::save(const ModelRequest& request)
{
    const QString folder = ModelLibrary::folder();
    if (!ModelLibrary::canWriteIn(folder)) {
        messages_.showMessage(QStringLiteral("Impossible d'enregistrer le modèle : le dossier des "
                                             "modèles est en lecture seule (%1).")
                                  .arg(QDir::toNativeSeparators(folder)));
        return;
    }
    try {
        ModelLibrary::refuseLinks(folder, request.category, request.name);
    } catch (const OutputError& error) {
        messages_.showMessage(error.message());
        return;
    }
    if (!QFileInfo::exists(ModelLibrary::pathFor(folder, request.category, request.name))) {
        writeModel(request);
        return;
    }
    const QString where = request.category.isEmpty()
                              ? QStringLiteral("dans « Mes modèles »")
                              : QStringLiteral("dans la catégorie « %1 »").arg(request.category);
    // `request` is captured by value, as the reference may no longer be valid when the answer
    // comes.
    ConfirmDialog::ask(
        window_, QStringLiteral("Remplacer le modèle « %1 » ?").arg(request.name),
        QStringLiteral("Un modèle de ce nom existe déjà %1. Il sera remplacé par le modèle en "
                       "cours.")
            .arg(where),
        QStringLiteral("Remplacer"), [this, request] { writeModel(request); });
}

// The folders are taken from the document at this point, not when the name was asked. A failed
// write returns before the success message and before the library page is told to read again.
void ModelActions::writeModel(const ModelRequest& request)
{
    try {
        ModelLibrary::save(ModelLibrary::folder(), request.category, request.name,
                           request.description, document_.folders());
    } catch (const OutputError& error) {
        messages_.showMessage(error.message());
        return;
    }
    messages_.showMessage(QStringLiteral("Modèle enregistré : %1").arg(request.name));
    library_.readMine();
}

void ModelActions::chooseFolder()
{
    const auto chosen = chooser_.chooseDirectory(window_);
    if (!chosen)
        return;
    // Set before readMine(), so that the page reads with the new folder in place.
    ModelLibrary::setFolder(*chosen);
    library_.readMine();
    messages_.showMessage(
        QStringLiteral("Dossier des modèles : %1").arg(QDir::toNativeSeparators(*chosen)));
}
