/*
 * Shows one folder as a header row and turns clicks into signals, leaving the folder itself
 * unchanged. The constructor wires the clicks once, while sync can be called again at will. It
 * compares the folder with what was last shown and touches only the parts that differ, so a call
 * with nothing new does little work.
 */
#include "FolderWidget.h"

#include "TemplateTokens.h"
#include "TreeItemAccessible.h"
#include "widgets/IconButton.h"
#include "widgets/Theme.h"

namespace
{

QString quoted(const std::string& name)
{
    return QStringLiteral("« ") + QString::fromStdString(name) + QStringLiteral(" »");
}

} // namespace

FolderWidget::FolderWidget(FolderStructure& structure, QWidget* parent)
    : TileHeader(parent), structure_(structure)
{
    TreeItemAccessible::install();
    addButtons();
    // clicked carries the checked state, which becomes the argument of openRequested.
    connect(this, &QAbstractButton::clicked, this, &FolderWidget::openRequested);
}

void FolderWidget::addButtons()
{
    // The place `at` matters beyond the layout: sync describes the buttons by the same indexes, so
    // a button moved here must move there too.
    const auto button = [this](int at, Glyph glyph, const QColor& color, const QString& tip,
                               void (FolderWidget::*request)()) {
        auto* b = new IconButton(glyph, color, tip);
        connect(b, &QAbstractButton::clicked, this, request);
        addTrailing(b);
        buttons_[size_t(at)] = b;
    };
    button(0, Glyph::Add, Theme::green, QStringLiteral("Ajouter Sous-dossier"),
           &FolderWidget::addSubfolderRequested);
    button(1, Glyph::Description, Theme::orange, QStringLiteral("Ajouter Fichier"),
           &FolderWidget::addFileRequested);
    button(2, Glyph::Edit, Theme::blue, QStringLiteral("Renommer"), &FolderWidget::renameRequested);
    button(3, Glyph::Delete, Theme::red, QStringLiteral("Supprimer"),
           &FolderWidget::deleteRequested);
}

void FolderWidget::sync(bool open, const ItemMark* mark, const QStringList& boundAbove)
{
    // shownName_ starts empty, so a folder with an empty name would look up to date; the empty
    // title lets it through, and the buttons get their descriptions.
    if (shownName_ != structure_.name || boundAbove_ != boundAbove || title().isEmpty()) {
        shownName_ = structure_.name;
        boundAbove_ = boundAbove;
        const QString title = QString::fromStdString(shownName_);
        setTitle(title, templateTokens(title, boundAbove));
        // Four buttons of every folder share their names; the description says which folder
        // they act on.
        const QString name = quoted(shownName_);
        buttons_[0]->setAccessibleDescription(QStringLiteral("Ajouter un sous-dossier dans ") +
                                              name);
        buttons_[1]->setAccessibleDescription(QStringLiteral("Ajouter un fichier dans ") + name);
        buttons_[2]->setAccessibleDescription(QStringLiteral("Renommer le dossier ") + name);
        buttons_[3]->setAccessibleDescription(QStringLiteral("Supprimer le dossier ") + name);
    }
    if (shownQuestion_ != structure_.question) {
        shownQuestion_ = structure_.question;
        const QString question = QString::fromStdString(shownQuestion_);
        setChip(question.isEmpty() ? QString() : QStringLiteral("si : ") + question,
                question.isEmpty() ? QString() : QStringLiteral("inclus si : ") + question);
    }
    if (open != isChecked())
        setOpen(open, false);
    const QString tip = mark ? mark->tip : QString();
    // No mark and a mark with an empty tip both give an empty tip here, so whether there is a mark
    // is compared as well.
    if (tip == this->mark().tip() && !mark == this->mark().isEmpty())
        return;
    if (mark)
        setMark(mark->glyph, mark->color, mark->tip);
    else
        setMark({}, {}, {});
}
