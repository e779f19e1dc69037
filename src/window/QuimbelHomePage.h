#pragma once

#include "tree/FolderStructure.h"
#include "window/base/Platform.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ComparisonActions;
class CreationRunner;
class CreditFooter;
class ImportActions;
class RunPanel;
class WindowActions;
struct WindowCommands;
class FolderEditor;
class FolderList;
class HeaderBar;
class IconButton;
class LayoutDocument;
class LayoutSession;
class LongWork;
class Plan;
class MessageBar;
class ModelActions;
class ModelLibraryPage;
class ValuesRequest;
class DestinationChoice;
class QLabel;
class QStackedWidget;
struct FillValues;

// The one page of the window: it owns the chosen root directory and the layout document,
// shows them, and creates the whole tree on disk. Every change of the document ends in
// redisplay(), which brings the page in line with that state. Where the tree goes, the library
// of models shows instead while the layout is empty, or when asked for.
class QuimbelHomePage : public QWidget
{
    Q_OBJECT
public:
    QuimbelHomePage(Platform platform, std::function<void()> toggleTheme,
                    QWidget* parent = nullptr);
    ~QuimbelHomePage() override;

    void setDarkMode(bool dark);
    const std::optional<QString>& selectedDirectory() const { return selectedDirectory_; }
    const Folders& folders() const;
    LayoutDocument& document() const { return *document_; }
    LayoutSession& session() const { return *session_; }

    void selectDirectory();
    // The folder to create in, as if chosen with the folder chooser: a full path, with the
    // system's separators.
    void chooseDirectory(const QString& path);
    void addFolder();
    void createStructure();
    // Compares the layout with the chosen directory, touching nothing, and shows the outcome.
    void checkStructure();
    // Runs `then` with the values that the layout's names are filled in with: at once, with
    // today's date, when the layout asks nothing and fills in cleanly; otherwise once the form
    // « Valeurs du modèle » is gone on with its `goOnText` button. A cancelled form runs nothing.
    // `forTable`, when given, is offered on the form as « Créer pour une liste… ».
    void askValues(const QString& goOnText, std::function<void(const FillValues&)> then,
                   std::function<void(const FillValues&)> forTable = {});
    // « Créer pour une liste… »: one tree per row of a table, as one run, starting from the
    // values last given for this layout; createForTable(base) starts from `base`.
    void createForTable();
    void createForTable(const FillValues& base);
    void redisplay();
    // Shows the library of models over the layout, until a change of the layout or the way back.
    void showLibrary();
    void hideLibrary();
    // While long work runs on the layout, editing pauses.
    bool isBusy() const { return busy_; }

    // What the window is about to do that long work must not outlive.
    enum class Leaving { Close, NewLayout, OpenLayout };
    // Runs `then` at once when no run or capture is going; otherwise asks whether to stop it
    // (« Une création est en cours. L'arrêter et fermer ? ») and, if so, runs `then` once it has
    // stopped. The window keeps painting meanwhile.
    void whenWorkStopped(Leaving leaving, std::function<void()> then);
    bool isWorking() const;

    FolderEditor* editor() const { return editor_.get(); }
    FolderList* folderList() const { return folderList_; }
    MessageBar* messageBar() const { return messages_; }
    CreditFooter* footer() const { return footer_; }
    RunPanel* runPanel() const { return runPanel_; }
    CreationRunner* runner() const { return runner_; }
    ImportActions* imports() const { return imports_; }
    ComparisonActions* comparisons() const { return comparisons_; }
    ModelLibraryPage* library() const { return library_; }

signals:
    void runFinished();

private:
    QWidget* makeTitle();
    QWidget* makeHeaderActions();
    QWidget* makeBody();
    WindowCommands commands();
    void setBusy(bool busy);
    // Takes away the report of the last check, and its marks if `marksToo` (a change of the
    // layout takes them away by itself), when the layout, the chosen folder or the disk may no
    // longer match them.
    void forgetCheck(bool marksToo);
    void showCheck(const std::optional<Plan>& plan);
    QWidget* makeValuesLine();
    void applyTheme();
    void showGivenValues();
    void stopWork(std::function<void()> then);
    void connectLibrary();
    // Shows the tree or the library where the tree goes; the keyboard follows when it was there.
    void showListArea();

    Platform platform_;
    std::function<void()> toggleTheme_;
    bool darkMode_ = false;
    std::optional<QString> selectedDirectory_;
    LayoutDocument* document_;
    std::unique_ptr<ValuesRequest> values_;
    LongWork* checks_ = nullptr;

    IconButton* themeButton_;
    IconButton* undoButton_ = nullptr;
    IconButton* redoButton_ = nullptr;
    IconButton* menuButton_ = nullptr;
    HeaderBar* header_;
    QWidget* firstStep_ = nullptr;
    QWidget* createButton_ = nullptr;
    QWidget* checkButton_ = nullptr;
    QWidget* valuesLine_ = nullptr;
    QLabel* valuesText_ = nullptr;
    QLabel* directoryLine_ = nullptr;
    DestinationChoice* destinationChoice_ = nullptr;
    std::unique_ptr<FolderEditor> editor_;
    FolderList* folderList_ = nullptr;
    ModelLibraryPage* library_ = nullptr;
    QStackedWidget* listArea_ = nullptr;
    bool libraryAsked_ = false;
    MessageBar* messages_ = nullptr;
    CreditFooter* footer_;
    LayoutSession* session_ = nullptr;
    RunPanel* runPanel_ = nullptr;
    CreationRunner* runner_ = nullptr;
    ImportActions* imports_ = nullptr;
    ComparisonActions* comparisons_ = nullptr;
    ModelActions* models_ = nullptr;
    WindowActions* actions_ = nullptr;
    bool busy_ = false;
    // The report of a check is shown, and the blocked items it found: both hold until the
    // layout, the chosen folder or the disk changes.
    bool checkShown_ = false;
    qsizetype blockedAtCheck_ = 0;
    QList<QWidget*> pausedWhileBusy_;
};
