/*
 * Shows one file of a folder, known by its position: its name, a mark given by the caller, a mark
 * for its content, and two buttons whose clicks go out as requests. sync() rereads the folder and
 * redoes only the parts that differ from what is shown. fitName() then shares the width between
 * name and marks, and painting relies on the room it leaves. The folder must outlive the row, and
 * the index must still name one of its files at each sync().
 */
#include "FileRow.h"

#include "TemplateTokens.h"
#include "layout/files/ContentSummary.h"
#include "widgets/FocusRing.h"
#include "widgets/IconButton.h"
#include "widgets/Theme.h"
#include "widgets/Typeface.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>

namespace
{
constexpr int sidePadding = 16;
}

FileRow::FileRow(FolderStructure& folder, std::size_t index, QWidget* parent)
    : QWidget(parent), folder_(folder), index_(index),
      rename_(new IconButton(Glyph::Edit, Theme::blue, QStringLiteral("Renommer"), this)),
      remove_(new IconButton(Glyph::Delete, Theme::red, QStringLiteral("Supprimer"), this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    // Its height is the list's: 48 px, or 40 in the compact display; the buttons stand centred.
    setFont(Typeface::font(Theme::fileText));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(sidePadding, 0, sidePadding, 0);
    layout->setSpacing(0);
    // The name and the marks are painted, not laid out; the stretch keeps the space to the left of
    // the buttons free for them.
    layout->addStretch(1);
    layout->addWidget(rename_);
    layout->addWidget(remove_);
    connect(rename_, &QAbstractButton::clicked, this, &FileRow::renameRequested);
    connect(remove_, &QAbstractButton::clicked, this, &FileRow::deleteRequested);
}

void FileRow::sync(const ItemMark* mark, const QStringList& boundAbove)
{
    const std::string& name = folder_.files.at(index_);
    // The null text stands for a row not filled in yet: an empty name with nothing bound above
    // equals the initial members and would otherwise be skipped.
    if (name != name_ || boundAbove != boundAbove_ || shown_.text().isNull())
        setName(name, boundAbove);
    // Comes after setName, because the content is looked up under name_.
    syncContent();
    const QString tip = mark ? mark->tip : QString();
    // Marks are compared by presence and tip alone, so a mark whose glyph or colour changes shows
    // it only if its tip changes too.
    if (tip == mark_.tip() && !mark == mark_.isEmpty())
        return;
    mark_.set(mark ? mark->glyph : std::optional<Glyph>(), mark ? mark->color : QColor(), tip);
    fitName();
    update();
}

// A content's words are looked up only when the file's content changes: a source's size is read
// from the disk.
void FileRow::syncContent()
{
    const FileContent* content = folder_.contentOf(name_);
    if (content == shownContent_)
        return;
    shownContent_ = content;
    content_.set(content ? std::optional(Glyph::Description) : std::nullopt,
                 palette().color(QPalette::Text),
                 content ? ContentSummary::of(*content) : QString());
    fitName();
    update();
}

void FileRow::fitName()
{
    // A row 400 wide leaves 400 - 32 - 80 - 8 = 280 for the name, starting at 16. Each mark
    // present then takes one slot off the right.
    QRect room(sidePadding, 0, width() - 2 * sidePadding - 2 * 40 - 8, height());
    for (const MarkSlot* slot : {&mark_, &content_})
        if (!slot->isEmpty())
            room.setRight(room.right() - Theme::markSlot);
    shown_.fit(fontMetrics(), room);
    QStringList tips;
    for (const MarkSlot* slot : {&content_, &mark_})
        if (!slot->isEmpty())
            tips << slot->tip();
    const QString description = ShownName::description(shown_, tips.join(QStringLiteral(" ; ")));
    // This runs at each resize, so the description is set only when it differs.
    if (description != accessibleDescription())
        setAccessibleDescription(description);
}

void FileRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitName();
}

void FileRow::setName(const std::string& name, const QStringList& boundAbove)
{
    name_ = name;
    boundAbove_ = boundAbove;
    const QString text = QString::fromStdString(name);
    shown_.setText(text, templateTokens(text, boundAbove));
    setAccessibleName(shown_.text());
    fitName();
    // The buttons' labels are the same on each row; the file's name in their descriptions tells
    // them apart.
    const QString quoted = QStringLiteral("« ") + shown_.text() + QStringLiteral(" »");
    rename_->setAccessibleDescription(QStringLiteral("Renommer le fichier ") + quoted);
    remove_->setAccessibleDescription(QStringLiteral("Supprimer le fichier ") + quoted);
    update();
}

bool FileRow::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        return mark_.showToolTip(help, this) || content_.showToolTip(help, this) ||
               shown_.showToolTip(help, this);
    }
    return QWidget::event(event);
}

void FileRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (hasFocus()) {
        QColor focus = palette().color(QPalette::Text);
        focus.setAlphaF(0.10);
        p.fillRect(rect(), focus);
        FocusRing::paint(p, QRectF(rect()).adjusted(1, 1, -1, -1), palette().color(QPalette::Link),
                         4);
    }
    // fitName took the marks' slots off the name's room; they are added back here so that the
    // marks have their place at its right.
    QRect markRoom = shown_.room().adjusted(
        0, 0, (mark_.isEmpty() ? 0 : Theme::markSlot) + (content_.isEmpty() ? 0 : Theme::markSlot),
        0);
    mark_.paint(p, markRoom);
    content_.paint(p, markRoom);
    p.setPen(palette().color(QPalette::Text));
    shown_.paint(p, palette());
}
