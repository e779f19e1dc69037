#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QWidget;

// The system's modal folder chooser: the full path of the chosen directory, or nothing
// when the user cancels. It opens on `start` when one is given.
class FolderChooser
{
public:
    virtual ~FolderChooser() = default;
    virtual std::optional<QString> chooseDirectory(QWidget* parent,
                                                   const QString& start = QString()) = 0;
};

// Opens addresses (web pages, local folders) with the system's default handler. Both calls
// answer through their callback, later, on the user-interface thread; `open` tells whether the
// system took the address.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual void canOpen(const QUrl& url, std::function<void(bool)> answer) = 0;
    virtual void open(const QUrl& url, std::function<void(bool opened)> done) = 0;
};

// The system's file dialogs: the chosen path, or nothing when the user cancels. `filter` is
// in QFileDialog's form, e.g. « Modèles Quimbel (*.quimbel) ».
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<QString> openFile(QWidget* parent, const QString& title,
                                            const QString& filter) = 0;
    virtual std::optional<QString> saveFile(QWidget* parent, const QString& title,
                                            const QString& filter, const QString& suggested) = 0;
};

class SystemFolderChooser : public FolderChooser
{
public:
    std::optional<QString> chooseDirectory(QWidget* parent,
                                           const QString& start = QString()) override;
};

class SystemUrlOpener : public UrlOpener
{
public:
    void canOpen(const QUrl& url, std::function<void(bool)> answer) override;
    void open(const QUrl& url, std::function<void(bool opened)> done) override;
};

class SystemFileDialogs : public FileDialogs
{
public:
    std::optional<QString> openFile(QWidget* parent, const QString& title,
                                    const QString& filter) override;
    std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& suggested) override;
};

struct Platform {
    FolderChooser& chooser;
    UrlOpener& opener;
    FileDialogs& files;
};
