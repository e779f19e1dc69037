#pragma once

#include "tree/FolderStructure.h"
#include "window/base/Platform.h"

#include <QObject>
#include <memory>
#include <vector>

class LongWork;
class LayoutDocument;
class MessageBar;
class RunPanel;
struct CaptureResult;

// Layouts from what the user already has, and back: a folder on disk captured as a template,
// a listing pasted or read from a text file, and the layout copied or exported as indented
// text. Each import is one undoable command; what cannot be read changes nothing and says why.
class ImportActions : public QObject
{
    Q_OBJECT
public:
    ImportActions(LayoutDocument& document, Platform platform, MessageBar& messages,
                  RunPanel& panel, QWidget* window);
    ~ImportActions() override;

    void captureFolder();
    void captureFolder(const QString& path);
    void pasteList();
    void importList();
    void copyAsText();
    void exportList();
    bool isCapturing() const;
    void cancelCapture();

signals:
    void busyChanged(bool busy);
    void captureFinished();

private:
    void addListing(const QByteArray& bytes, const QString& description);
    void insertListing(Folders folders, const QString& encodingNote, const QString& description);
    void askBareLeaves(const QByteArray& bytes, Folders asFiles, const QString& encodingNote,
                       const QString& description);
    void finishCapture();

    LayoutDocument& document_;
    Platform platform_;
    MessageBar& messages_;
    RunPanel& panel_;
    QWidget* window_;
    LongWork* work_;
    std::shared_ptr<std::optional<CaptureResult>> captured_;
};
