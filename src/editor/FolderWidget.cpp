#include "FolderWidget.h"

#include "FileRow.h"
#include "FolderList.h"
#include "FolderTree.h"
#include "ItemActions.h"
#include "TreeItemAccessible.h"
#include "widgets/Guard.h"
#include "widgets/IconButton.h"
#include "widgets/Theme.h"

namespace
{

QString quoted(const std::string& name)
{
    return QStringLiteral("« ") + QString::fromStdString(name) + QStringLiteral(" »");
}

} // namespace

FolderWidget::FolderWidget(FolderTree& tree, FolderStructure& structure, QWidget* parent)
    : TileHeader(parent), tree_(tree), structure_(structure)
{
    TreeItemAccessible::install();
    addButtons();
    connect(this, &QAbstractButton::clicked, this,
            [this](bool open) { guard([&] { tree_.list().setOpen(structure_, open); }); });
}

void FolderWidget::addButtons()
{
    const auto button = [this](int at, Glyph glyph, const QColor& color, const QString& tip,
                               void (FolderWidget::*slot)()) {
        auto* b = new IconButton(glyph, color, tip);
        connect(b, &QAbstractButton::clicked, this,
                [this, slot] { guard([&] { (this->*slot)(); }); });
        addTrailing(b);
        buttons_[size_t(at)] = b;
    };
    button(0, Glyph::Add, Theme::green, QStringLiteral("Ajouter Sous-dossier"),
           &FolderWidget::addSubfolder);
    button(1, Glyph::Description, Theme::orange, QStringLiteral("Ajouter Fichier"),
           &FolderWidget::addFile);
    button(2, Glyph::Edit, Theme::blue, QStringLiteral("Renommer"), &FolderWidget::editFolder);
    button(3, Glyph::Delete, Theme::red, QStringLiteral("Supprimer"), &FolderWidget::deleteFolder);
}

void FolderWidget::sync(bool open, const ItemMark* mark)
{
    if (shownName_ != structure_.name || title().isEmpty()) {
        shownName_ = structure_.name;
        setTitle(QString::fromStdString(shownName_));
        // Four buttons of every folder share their names; the description says which folder
        // they act on.
        const QString name = quoted(shownName_);
        buttons_[0]->setAccessibleDescription(QStringLiteral("Ajouter un sous-dossier dans ") +
                                              name);
        buttons_[1]->setAccessibleDescription(QStringLiteral("Ajouter un fichier dans ") + name);
        buttons_[2]->setAccessibleDescription(QStringLiteral("Renommer le dossier ") + name);
        buttons_[3]->setAccessibleDescription(QStringLiteral("Supprimer le dossier ") + name);
    }
    if (open != isChecked())
        setOpen(open, false);
    const QString tip = mark ? mark->tip : QString();
    if (tip == this->mark().tip() && !mark == this->mark().isEmpty())
        return;
    if (mark)
        setMark(mark->glyph, mark->color, mark->tip);
    else
        setMark({}, {}, {});
}

void FolderWidget::setExpanded(bool expanded)
{
    tree_.list().setOpen(structure_, expanded);
}

void FolderWidget::expandAll(bool open)
{
    tree_.list().expandAll(structure_, open);
}

FolderWidget* FolderWidget::subfolderItem(std::size_t index) const
{
    if (!isExpanded() || index >= structure_.subfolders.size())
        return nullptr;
    return tree_.list().reveal(*structure_.subfolders[index]);
}

FileRow* FolderWidget::fileRow(std::size_t index) const
{
    if (!isExpanded() || index >= structure_.files.size())
        return nullptr;
    return tree_.list().reveal(structure_, index);
}

FolderWidget* FolderWidget::parentItem() const
{
    FolderList& list = tree_.list();
    const int row = list.rows().find(&structure_);
    if (row < 0 || list.rows()[row].parent < 0)
        return nullptr;
    return qobject_cast<FolderWidget*>(list.revealRow(list.rows()[row].parent));
}

void FolderWidget::addSubfolder()
{
    ItemActions::addSubfolder(tree_, structure_);
}

void FolderWidget::addFile()
{
    ItemActions::addFile(tree_, structure_);
}

void FolderWidget::editFolder()
{
    ItemActions::renameFolder(tree_, structure_);
}

void FolderWidget::deleteFolder()
{
    ItemActions::deleteFolder(tree_, structure_);
}

void FolderWidget::moveBy(int step)
{
    ItemActions::moveFolderBy(tree_, structure_, step);
}
