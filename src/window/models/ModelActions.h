#pragma once

#include <QObject>

class FolderChooser;
class LayoutDocument;
class LayoutSession;
class MessageBar;
class ModelLibraryPage;
struct Model;
struct ModelRequest;

// What the window does with the library of models: starts a new layout from a model, opens one
// of the user's models as its file to change it, saves the layout as a model, and changes the
// models folder. A model is opened as an untitled layout, so that nothing done to it afterwards
// writes the model's file. Saving as a model leaves the layout as it was (its file, its unsaved
// changes): a copy goes to the library. Failures are told in the message bar.
class ModelActions : public QObject
{
    Q_OBJECT
public:
    ModelActions(LayoutDocument& document, LayoutSession& session, FolderChooser& chooser,
                 MessageBar& messages, ModelLibraryPage& library, QWidget* window);

    // Once unsaved changes are settled, the layout becomes an untitled copy of `model`.
    // Opens a copy of `model` as a new layout, named after it until it is saved; modelOpened()
    // follows.
    void openModel(const Model& model);
    // Once unsaved changes are settled, `model`'s file is opened, and saving writes it.
    void editModel(const Model& model);
    // Asks the model's name, description and category, then saves it to the models folder.
    void saveAsModel();
    void chooseFolder();

signals:
    void modelOpened();

private:
    void save(const ModelRequest& request);
    void writeModel(const ModelRequest& request);
    QString suggestedName() const;

    LayoutDocument& document_;
    LayoutSession& session_;
    FolderChooser& chooser_;
    MessageBar& messages_;
    ModelLibraryPage& library_;
    QWidget* window_;
};
