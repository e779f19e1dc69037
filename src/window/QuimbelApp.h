#pragma once

#include "window/base/Platform.h"

#include <QByteArrayList>
#include <QStringList>
#include <QWidget>

class QuimbelHomePage;

// The application's window: it holds the theme choice and shows the home page.
class QuimbelApp : public QWidget
{
    Q_OBJECT
public:
    explicit QuimbelApp(Platform platform, QWidget* parent = nullptr);

    bool isDarkMode() const { return isDarkMode_; }
    void toggleTheme();
    QuimbelHomePage* homePage() const { return homePage_; }
    // Opens a layout file given from outside (the command line, "Open with").
    void openLayout(const QString& path);
    // Starts with the program's arguments (`rawArguments` as the system gave their bytes, empty
    // on Windows): « LAYOUT », « DIR », « LAYOUT DIR » (openArguments()), « --capturer DIR »
    // (captureFolder()). An argument that is not UTF-8 is refused in the message bar, and the
    // window starts as it would without arguments.
    void start(const QStringList& arguments, const QByteArrayList& rawArguments);
    // What the command line gives: a layout file, a folder to create in (as if chosen with the
    // folder chooser), or a layout then a folder. A second path that is no folder is said in the
    // message bar, and the window starts as it would without it.
    void openArguments(const QStringList& paths);
    // « Enregistrer comme modèle… » from a folder's menu in Explorer: the folder is captured into
    // the layout as « Importer un dossier… » does.
    void captureFolder(const QString& path);

protected:
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void updateTitle();

    bool isDarkMode_ = false;
    bool closeSettled_ = false;
    QuimbelHomePage* homePage_;
};
