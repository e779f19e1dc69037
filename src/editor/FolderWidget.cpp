#include "FolderWidget.h"

#include "FileRow.h"
#include "FolderList.h"
#include "NameDialog.h"
#include "layout/LayoutDocument.h"
#include "widgets/Card.h"
#include "widgets/ExpansionTile.h"
#include "widgets/Guard.h"
#include "widgets/IconButton.h"
#include "widgets/Theme.h"

#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

FolderWidget::FolderWidget(LayoutDocument& document, FolderStructure& structure, Action onDelete,
                           QWidget* parent)
    : QWidget(parent), document_(document), structure_(structure), onDelete_(std::move(onDelete)),
      tile_(new ExpansionTile)
{
    auto* card = new Card(this);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0); // the card's own margins keep its shadow clear
    cardLayout->addWidget(tile_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 8, 0, 8);
    outer->addWidget(card);

    const auto button = [this](Glyph glyph, const QColor& color, const QString& tip,
                               void (FolderWidget::*slot)()) {
        auto* b = new IconButton(glyph, color, tip);
        connect(b, &QAbstractButton::clicked, this,
                [this, slot] { guard([&] { (this->*slot)(); }); });
        tile_->header()->addTrailing(b);
    };
    button(Glyph::Add, Theme::green, QStringLiteral("Ajouter Sous-dossier"),
           &FolderWidget::addSubfolder);
    button(Glyph::Description, Theme::orange, QStringLiteral("Ajouter Fichier"),
           &FolderWidget::addFile);
    button(Glyph::Edit, Theme::blue, QStringLiteral("Renommer"), &FolderWidget::editFolder);
    button(Glyph::Delete, Theme::red, QStringLiteral("Supprimer"), &FolderWidget::deleteFolder);

    connect(tile_, &ExpansionTile::expandedChanged, this, &FolderWidget::showContents);
    sync();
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

void FolderWidget::sync()
{
    if (shownName_ != structure_.name) {
        shownName_ = structure_.name;
        tile_->setTitle(QString::fromStdString(shownName_));
    }
    if (!isExpanded())
        return;
    subfolders_->sync(structure_.subfolders, document_);
    syncFiles();
}

void FolderWidget::showContents(bool open)
{
    if (open) {
        subfolders_ = new FolderList;
        tile_->bodyLayout()->addWidget(subfolders_);
        sync();
        return;
    }
    // Closing forgets what was open inside: the nested items are made anew when it reopens.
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
    while (files_.size() < names.size()) {
        auto* row = new FileRow(names[files_.size()]);
        connect(row, &FileRow::renameRequested, this,
                [this](const QString& name) { guard([&] { editFile(name); }); });
        connect(row, &FileRow::deleteRequested, this,
                [this](const QString& name) { guard([&] { deleteFile(name); }); });
        tile_->bodyLayout()->addWidget(row);
        row->show();
        files_.push_back(row);
    }
}

void FolderWidget::addSubfolder()
{
    askName({QStringLiteral("Ajouter un Sous-dossier"),
             QStringLiteral("Nom du Sous-dossier"),
             {},
             QStringLiteral("Ajouter")},
            [this](const std::string& name) { document_.addFolder(&structure_, name); });
}

void FolderWidget::addFile()
{
    askName({QStringLiteral("Ajouter un Fichier"),
             QStringLiteral("Nom du Fichier (avec extension)"),
             {},
             QStringLiteral("Ajouter")},
            [this](const std::string& name) { document_.addFile(structure_, name); });
}

void FolderWidget::editFolder()
{
    askName({QStringLiteral("Renommer le Dossier"), QStringLiteral("Nom du Dossier"),
             QString::fromStdString(structure_.name), QStringLiteral("Enregistrer")},
            [this](const std::string& name) { document_.renameFolder(structure_, name); });
}

void FolderWidget::editFile(const QString& fileName)
{
    askName({QStringLiteral("Renommer le Fichier"),
             QStringLiteral("Nom du Fichier (avec extension)"), fileName,
             QStringLiteral("Enregistrer")},
            [this, old = fileName.toStdString()](const std::string& name) {
                if (const auto index = fileIndex(old))
                    document_.renameFile(structure_, *index, name);
            });
}

void FolderWidget::deleteFolder()
{
    onDelete_();
}

void FolderWidget::deleteFile(const QString& fileName)
{
    if (const auto index = fileIndex(fileName.toStdString()))
        document_.removeFile(structure_, *index);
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
