#pragma once

#include "ItemMark.h"
#include "tree/FolderStructure.h"
#include "widgets/MarkSlot.h"
#include "widgets/ShownName.h"

#include <QStringList>
#include <QWidget>
#include <string>

class IconButton;

// One file of an open folder: a list row with the file name (shortened in its middle when too
// long, then given whole by the tool tip), a mark when the file holds a content (its tip, also
// in the row's description, says which), and its rename and delete buttons.
// It shows the file at one place of its folder's files. The row itself takes the keyboard
// focus, as an item of the tree. It changes nothing itself: each click is a request its editor
// answers.
class FileRow : public QWidget
{
    Q_OBJECT
public:
    FileRow(FolderStructure& folder, std::size_t index, QWidget* parent = nullptr);

    FolderStructure& folder() const { return folder_; }
    std::size_t index() const { return index_; }
    const std::string& name() const { return name_; }
    QString text() const { return shown_.text(); }
    bool isNameElided() const { return shown_.isElided(); }
    // Brings the name and the mark in line with the file; `boundAbove`: what the repeats of the
    // folders above it bind.
    void sync(const ItemMark* mark, const QStringList& boundAbove);
    // A mark after the name; its tip is also the row's description.
    const MarkSlot& mark() const { return mark_; }
    // Shown when the file holds a content: « Copie de Lettre de mission.docx, 48 Ko ».
    const MarkSlot& contentMark() const { return content_; }
    QSize sizeHint() const override { return {200, 48}; }

    void editFile() { emit renameRequested(); }
    void deleteFile() { emit deleteRequested(); }

signals:
    void renameRequested();
    void deleteRequested();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setName(const std::string& name, const QStringList& boundAbove);
    // Fits the name beside the buttons and the mark, and says in the description what the row
    // does not show.
    void fitName();
    void syncContent();

    FolderStructure& folder_;
    std::size_t index_;
    std::string name_;
    QStringList boundAbove_;
    ShownName shown_;
    IconButton* rename_;
    IconButton* remove_;
    MarkSlot mark_;
    MarkSlot content_;
    const FileContent* shownContent_ = nullptr;
};
