#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class FileDialogs;
class LayoutDocument;
class MessageBar;
class QWidget;

// The layout as a file: new, open, save, save as, the recent layouts, and the question
// before unsaved changes would be lost. Failures are shown in the message bar; the document
// is changed only by what succeeded.
class LayoutSession : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxRecent = 8;
    static inline const QString filter = QStringLiteral("Modèles Quimbel (*.quimbel)");

    LayoutSession(LayoutDocument& document, FileDialogs& dialogs, MessageBar& messages,
                  QWidget* window);

    // The file name shown in the title and in the questions, « Sans titre » before a save.
    QString displayName() const;
    QStringList recentFiles() const;

    void newLayout();
    void open();
    void openFile(const QString& path);
    void openRecent(const QString& path);
    bool save();
    bool saveAs();
    // Runs `then` once unsaved changes are saved or the user chose to drop them; runs nothing
    // if the user cancels or the save fails.
    void whenChangesSettled(const std::function<void()>& then);

signals:
    void recentFilesChanged();

private:
    bool saveTo(const QString& path);
    void remember(const QString& path);
    void forget(const QString& path);

    LayoutDocument& document_;
    FileDialogs& dialogs_;
    MessageBar& messages_;
    QWidget* window_;
};
