#pragma once

#include "ItemMark.h"
#include "tree/FolderStructure.h"
#include "widgets/TileHeader.h"

#include <QStringList>
#include <array>
#include <string>

class IconButton;

// The header of one folder in the list: its name, the question that makes it optional (a chip
// after the name), its four actions (add a subfolder, add a file, rename, delete) and the arrow
// that opens or closes it. It stands for that folder for
// as long as it lives. It changes nothing itself: each click is a request its editor answers.
class FolderWidget : public TileHeader
{
    Q_OBJECT
public:
    explicit FolderWidget(FolderStructure& structure, QWidget* parent = nullptr);

    FolderStructure& structure() const { return structure_; }
    // Brings the name, the question, the open state and the mark in line with the folder;
    // `boundAbove`: what the repeats of the folders above it bind.
    void sync(bool open, const ItemMark* mark, const QStringList& boundAbove);

    QString name() const { return title(); }
    bool isExpanded() const { return isChecked(); }
    void setExpanded(bool expanded) { emit openRequested(expanded); }

    void addSubfolder() { emit addSubfolderRequested(); }
    void addFile() { emit addFileRequested(); }
    void editFolder() { emit renameRequested(); }
    void deleteFolder() { emit deleteRequested(); }

signals:
    void openRequested(bool open);
    void addSubfolderRequested();
    void addFileRequested();
    void renameRequested();
    void deleteRequested();

private:
    void addButtons();

    FolderStructure& structure_;
    std::array<IconButton*, 4> buttons_{};
    std::string shownName_;
    std::string shownQuestion_;
    QStringList boundAbove_;
};
