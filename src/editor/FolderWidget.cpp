#include "FolderWidget.h"

#include "FileRow.h"
#include "FolderList.h"
#include "FolderTree.h"
#include "ItemDrag.h"
#include "ItemKeys.h"
#include "NameDialog.h"
#include "TreeItemAccessible.h"
#include "layout/LayoutDocument.h"
#include "widgets/Card.h"
#include "widgets/ExpansionTile.h"
#include "widgets/Guard.h"
#include "widgets/IconButton.h"
#include "widgets/Theme.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

namespace
{

QString quoted(const std::string& name)
{
    return QStringLiteral("« ") + QString::fromStdString(name) + QStringLiteral(" »");
}

} // namespace

FolderWidget::FolderWidget(FolderTree& tree, FolderStructure& structure, Action onDelete,
                           QWidget* parent)
    : QWidget(parent), tree_(tree), structure_(structure), onDelete_(std::move(onDelete)),
      tile_(new ExpansionTile)
{
    TreeItemAccessible::install();
    auto* card = new Card(this);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0); // the card's own margins keep its shadow clear
    cardLayout->addWidget(tile_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 8, 0, 8);
    outer->addWidget(card);
    addHeaderButtons();
    watchItem(tile_->header());
    connect(tile_, &ExpansionTile::expandedChanged, this, &FolderWidget::showContents);
    sync();
}

void FolderWidget::addHeaderButtons()
{
    const auto button = [this](int at, Glyph glyph, const QColor& color, const QString& tip,
                               void (FolderWidget::*slot)()) {
        auto* b = new IconButton(glyph, color, tip);
        connect(b, &QAbstractButton::clicked, this,
                [this, slot] { guard([&] { (this->*slot)(); }); });
        tile_->header()->addTrailing(b);
        buttons_[size_t(at)] = b;
    };
    button(0, Glyph::Add, Theme::green, QStringLiteral("Ajouter Sous-dossier"),
           &FolderWidget::addSubfolder);
    button(1, Glyph::Description, Theme::orange, QStringLiteral("Ajouter Fichier"),
           &FolderWidget::addFile);
    button(2, Glyph::Edit, Theme::blue, QStringLiteral("Renommer"), &FolderWidget::editFolder);
    button(3, Glyph::Delete, Theme::red, QStringLiteral("Supprimer"), &FolderWidget::deleteFolder);
}

// Four buttons of every folder share their names; the description says which folder they act on.
void FolderWidget::describeButtons()
{
    const QString name = quoted(structure_.name);
    buttons_[0]->setAccessibleDescription(QStringLiteral("Ajouter un sous-dossier dans ") + name);
    buttons_[1]->setAccessibleDescription(QStringLiteral("Ajouter un fichier dans ") + name);
    buttons_[2]->setAccessibleDescription(QStringLiteral("Renommer le dossier ") + name);
    buttons_[3]->setAccessibleDescription(QStringLiteral("Supprimer le dossier ") + name);
}

QString FolderWidget::name() const
{
    return tile_->title();
}

bool FolderWidget::isExpanded() const
{
    return tile_->isExpanded();
}

void FolderWidget::setExpanded(bool expanded)
{
    tile_->setExpanded(expanded);
}

// The nested items open while their list is hidden, and it is shown once at the end: shown
// one by one, every folder would lay out and post requests that the next one then has to
// walk over, a cost that grows with the square of what opens.
void FolderWidget::expandAll(bool open)
{
    setExpanded(open);
    if (!open)
        return;
    const QPointer<QWidget> focus = QApplication::focusWidget();
    subfolders_->hide();
    subfolders_->expandAll(true);
    subfolders_->show();
    if (focus && subfolders_->isAncestorOf(focus))
        focus->setFocus(Qt::OtherFocusReason);
}

FolderWidget* FolderWidget::parentItem() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* item = qobject_cast<FolderWidget*>(w))
            return item;
    return nullptr;
}

void FolderWidget::setMark(const ItemMark& mark)
{
    TileHeader* header = tile_->header();
    header->setMark(mark.glyph, mark.color, mark.tip);
    tree_.clearOnNextEdit(header, [header] { header->setMark({}, {}, {}); });
}

void FolderWidget::setFileMark(std::size_t index, const ItemMark& mark)
{
    FileRow* row = files_.at(index);
    row->setMark(mark);
    tree_.clearOnNextEdit(row, [row] { row->setMark({}); });
}

void FolderWidget::sync()
{
    if (shownName_ != structure_.name) {
        shownName_ = structure_.name;
        tile_->setTitle(QString::fromStdString(shownName_));
        describeButtons();
    }
    if (!isExpanded())
        return;
    subfolders_->syncItems(structure_.subfolders);
    syncFiles();
}

void FolderWidget::showContents(bool open)
{
    QAccessible::State changed;
    changed.expanded = changed.collapsed = true;
    QAccessibleStateChangeEvent event(tile_->header(), changed);
    QAccessible::updateAccessibility(&event);
    if (open) {
        subfolders_ = new FolderList(tree_);
        tile_->bodyLayout()->addWidget(subfolders_);
        sync();
        return;
    }
    // Closing forgets what was open inside: the nested items are made anew when it reopens.
    for (const FolderWidget* inside : subfolders_->findChildren<FolderWidget*>())
        tree_.forget(inside);
    subfolders_->hide();
    subfolders_->deleteLater();
    for (FileRow* row : files_) {
        row->hide();
        row->deleteLater();
    }
    subfolders_ = nullptr;
    files_.clear();
}

void FolderWidget::syncFiles()
{
    const auto& names = structure_.files;
    for (size_t i = 0; i < files_.size() && i < names.size(); ++i)
        if (files_[i]->name() != names[i])
            files_[i]->setName(names[i]);
    while (files_.size() > names.size()) {
        files_.back()->hide();
        files_.back()->deleteLater();
        files_.pop_back();
    }
    while (files_.size() < names.size())
        files_.push_back(makeFileRow(names[files_.size()]));
}

void FolderWidget::watchItem(QWidget* item)
{
    if (!keys_) {
        keys_ = new ItemKeys(this);
        drag_ = new ItemDrag(this);
    }
    item->installEventFilter(keys_);
    item->installEventFilter(drag_);
    item->setAcceptDrops(true);
}

FileRow* FolderWidget::makeFileRow(const std::string& name)
{
    auto* row = new FileRow(name);
    connect(row, &FileRow::renameRequested, this,
            [this](const QString& name) { guard([&] { editFile(name); }); });
    connect(row, &FileRow::deleteRequested, this,
            [this](const QString& name) { guard([&] { deleteFile(name); }); });
    watchItem(row);
    tile_->bodyLayout()->addWidget(row);
    row->show();
    return row;
}

void FolderWidget::addSubfolder()
{
    askName({QStringLiteral("Ajouter un Sous-dossier"),
             QStringLiteral("Nom du Sous-dossier"),
             {},
             QStringLiteral("Ajouter")},
            [this](const std::string& name) { tree_.document().addFolder(&structure_, name); });
}

void FolderWidget::addFile()
{
    askName({QStringLiteral("Ajouter un Fichier"),
             QStringLiteral("Nom du Fichier (avec extension)"),
             {},
             QStringLiteral("Ajouter")},
            [this](const std::string& name) { tree_.document().addFile(structure_, name); });
}

void FolderWidget::editFolder()
{
    askName({QStringLiteral("Renommer le Dossier"), QStringLiteral("Nom du Dossier"),
             QString::fromStdString(structure_.name), QStringLiteral("Enregistrer")},
            [this](const std::string& name) { tree_.document().renameFolder(structure_, name); });
}

void FolderWidget::editFile(const QString& fileName)
{
    askName({QStringLiteral("Renommer le Fichier"),
             QStringLiteral("Nom du Fichier (avec extension)"), fileName,
             QStringLiteral("Enregistrer")},
            [this, old = fileName.toStdString()](const std::string& name) {
                if (const auto index = fileIndex(old))
                    tree_.document().renameFile(structure_, *index, name);
            });
}

void FolderWidget::deleteFolder()
{
    const QString said =
        QStringLiteral("Dossier ") + quoted(structure_.name) + QStringLiteral(" supprimé");
    FolderTree& tree = tree_; // this item is set aside, and goes, during the deletion
    tree.keepFocus(onDelete_);
    tree.announce(said);
}

void FolderWidget::deleteFile(const QString& fileName)
{
    const auto index = fileIndex(fileName.toStdString());
    if (!index)
        return;
    tree_.keepFocus([&] { tree_.document().removeFile(structure_, *index); });
    tree_.announce(QStringLiteral("Fichier ") + quoted(fileName.toStdString()) +
                   QStringLiteral(" supprimé"));
}

void FolderWidget::moveBy(int step)
{
    LayoutDocument& document = tree_.document();
    const auto& siblings = document.siblingsOf(structure_);
    const auto at = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& f) { return f.get() == &structure_; });
    const auto to = (at - siblings.begin()) + step;
    if (to < 0 || to >= std::ptrdiff_t(siblings.size()))
        return;
    document.moveFolder(structure_, document.parentOf(structure_), std::size_t(to));
    tile_->header()->setFocus(Qt::OtherFocusReason);
    tree_.announce(QStringLiteral("Dossier %1 déplacé en position %2 sur %3")
                       .arg(quoted(structure_.name))
                       .arg(to + 1)
                       .arg(siblings.size()));
}

void FolderWidget::moveFileBy(const FileRow* row, int step)
{
    const auto at = std::find(files_.begin(), files_.end(), row);
    if (at == files_.end())
        return;
    const auto index = std::size_t(at - files_.begin());
    const auto to = std::ptrdiff_t(index) + step;
    if (to < 0 || to >= std::ptrdiff_t(structure_.files.size()))
        return;
    tree_.document().moveFile(structure_, index, structure_, std::size_t(to));
    files_.at(std::size_t(to))->setFocus(Qt::OtherFocusReason);
    tree_.announce(QStringLiteral("Fichier %1 déplacé en position %2 sur %3")
                       .arg(quoted(structure_.files[std::size_t(to)]))
                       .arg(to + 1)
                       .arg(structure_.files.size()));
}

// A file row stands for the first file of that name, as rows of equal names look alike.
std::optional<std::size_t> FolderWidget::fileIndex(const std::string& fileName) const
{
    const auto& files = structure_.files;
    const auto found = std::find(files.begin(), files.end(), fileName);
    if (found == files.end())
        return std::nullopt;
    return std::size_t(found - files.begin());
}

void FolderWidget::askName(const NameRequest& request,
                           std::function<void(const std::string&)> change)
{
    NameDialog::ask(this, request,
                    [self = QPointer(this), change](const std::optional<QString>& text) {
                        if (!self || !text)
                            return;
                        change(text->toStdString());
                    });
}
