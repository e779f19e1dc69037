#pragma once

#include "layout/models/ModelLibrary.h"

#include <QWidget>

class LongWork;
class FloatingLabelField;
class MaterialButton;
class ModelListModel;
class ModelListView;

// The library of models, shown where the tree would be: a search field over the list of models
// (ModelListModel in a ModelListView) and, when a layout is open under it, a button back to that
// layout (Escape does the same). The shipped models show at once; « Mes modèles », read from
// the models folder off the window's thread, fill in when the reading ends. Down in the field
// goes to the first model, Up on the first model back to the field. The page only tells what was
// asked: the window opens the models.
class ModelLibraryPage : public QWidget
{
    Q_OBJECT
public:
    explicit ModelLibraryPage(QWidget* parent = nullptr);

    // Reads « Mes modèles » again from ModelLibrary::folder(); what is shown stays until the end
    // of the reading, unless it came from another folder.
    void readMine();
    bool isReading() const;
    // Whether a layout lies under the page, to go back to.
    void setCanGoBack(bool canGoBack);
    void focusSearch();
    // The categories of « Mes modèles », in their order.
    QStringList categories() const;

    FloatingLabelField* searchField() const { return search_; }
    ModelListView* list() const { return list_; }
    const ModelListModel& rows() const { return *rows_; }
    MaterialButton* backButton() const { return back_; }

signals:
    void modelChosen(const Model& model);
    // « Modifier le modèle »: one of « Mes modèles », to be opened as its own file.
    void editAsked(const Model& model);
    void backAsked();
    // « Mes modèles » were read and are shown.
    void mineRead();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* makeTop();
    void makeList();
    void finishReading(const QString& folder, ModelFolder found);
    void showMenu(int row, const QPoint& at);
    void goToFirstModel();

    FloatingLabelField* search_ = nullptr;
    MaterialButton* back_ = nullptr;
    ModelListModel* rows_;
    ModelListView* list_ = nullptr;
    LongWork* reading_;
    QString shownFolder_;
    bool canGoBack_ = false;
    // The model that was current across a change of the rows (a search, a reading).
    QString currentPath_;
};
