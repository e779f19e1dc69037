/*
 * Draws the rows of the model list: cards for models, single lines of text for the rest.
 * sizeHint() and paint() both start from the row's kind, read through KindRole, so that a row's
 * height suits what is drawn in it. paint() then hands the painter to paintModel() or paintLine().
 */
#include "ModelDelegate.h"

#include "ModelListModel.h"
#include "widgets/Card.h"
#include "widgets/FocusRing.h"
#include "widgets/Icons.h"
#include "widgets/Theme.h"
#include "widgets/Typeface.h"

#include <QPainter>

namespace
{

using Kind = ModelListModel::Kind;

constexpr int modelRow = 72;
constexpr int groupRow = 48;
constexpr int categoryRow = 36;
constexpr int noteRow = 40;
constexpr int padding = 16;
constexpr int iconSize = 24;

Kind kindOf(const QModelIndex& index)
{
    return Kind(index.data(ModelListModel::KindRole).toInt());
}

QString elided(const QString& text, const QFont& font, int width)
{
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

} // namespace

// Heights are fixed by kind, so no text is measured here; the width is left at 0.
QSize ModelDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    switch (kindOf(index)) {
    case Kind::Model:
        return {0, modelRow};
    case Kind::Group:
        return {0, groupRow};
    case Kind::Category:
        return {0, categoryRow};
    case Kind::Note:
    case Kind::Problem:
        return {0, noteRow};
    }
    Q_UNREACHABLE();
}

void ModelDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    // Both paint functions change the font and pen, and the view goes on using the same painter,
    // so its state is put back afterwards.
    p->save();
    if (kindOf(index) == Kind::Model)
        paintModel(*p, option, index);
    else
        paintLine(*p, option, index);
    p->restore();
}

// A card: the model's icon, its name and size on the first line, its description below.
void ModelDelegate::paintModel(QPainter& p, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const QPalette& palette = option.palette;
    // Leaves 3 pixels free above and below: a 72 pixel row gives a 66 pixel area, from which
    // Card::margins are then taken.
    const QRect card = option.rect.adjusted(0, 3, 0, -3);
    const bool hovered = option.state & QStyle::State_MouseOver;
    Card::paint(p, card, option.rect, palette, hovered ? 1 : 0);
    if (option.state & QStyle::State_HasFocus)
        FocusRing::paint(p, QRectF(card - Card::margins), palette.color(QPalette::Link), 4);

    const QRect inside = (card - Card::margins).adjusted(padding, 0, -padding, 0);
    p.setFont(Icons::font(iconSize));
    p.setPen(palette.color(QPalette::Link));
    p.drawText(QRect(inside.left(), inside.top(), iconSize, inside.height()), Qt::AlignCenter,
               Icons::text(Glyph::Folder));

    const int left = inside.left() + iconSize + padding;
    const QFont nameFont = Typeface::font(Theme::bodyText, QFont::Medium);
    const QFont smallFont = Typeface::font(Theme::buttonText);
    const QString size = index.data(ModelListModel::SizeRole).toString();
    const int sizeWidth = QFontMetrics(smallFont).horizontalAdvance(size);
    const QString description = index.data(ModelListModel::DescriptionRole).toString();
    const int middle = inside.center().y();
    // Without a description the name is centred over the full inner height. With one, the name
    // takes the 22 pixels above the middle and the description starts 1 pixel below it.
    const QRect nameLine = description.isEmpty()
                               ? QRect(left, inside.top(), inside.right() - left, inside.height())
                               : QRect(left, middle - 22, inside.right() - left, 22);
    const QRect lowLine(left, middle + 1, inside.right() - left, 20);

    p.setFont(smallFont);
    p.setPen(palette.color(QPalette::Mid));
    p.drawText(nameLine, Qt::AlignRight | Qt::AlignVCenter, size);
    p.drawText(lowLine, Qt::AlignLeft | Qt::AlignVCenter,
               elided(description, smallFont, lowLine.width()));
    p.setFont(nameFont);
    p.setPen(palette.color(QPalette::Text));
    // The size sits at the right end of the same line, so its width and a 16 pixel gap come off
    // the name's room: on a 400 pixel line with a size 60 wide, the name is cut at 324.
    p.drawText(nameLine, Qt::AlignLeft | Qt::AlignVCenter,
               elided(index.data().toString(), nameFont, nameLine.width() - sizeWidth - padding));
}

// A heading or a line of text on the page's colour.
void ModelDelegate::paintLine(QPainter& p, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const QPalette& palette = option.palette;
    QRect area = option.rect.adjusted(4, 0, -4, 0);
    QFont font = Typeface::font(Theme::buttonText);
    QColor ink = palette.color(QPalette::Mid);
    int align = Qt::AlignLeft | Qt::AlignVCenter;
    switch (kindOf(index)) {
    case Kind::Group:
        font = Typeface::font(Theme::bodyText, QFont::Medium);
        ink = palette.color(QPalette::Link);
        // Ends the text 8 pixels above the row's foot; as it is bottom-aligned, most of the free
        // space is above the heading, which stands close to what follows.
        area.adjust(0, 0, 0, -8);
        align = Qt::AlignLeft | Qt::AlignBottom;
        break;
    case Kind::Category:
        font = Typeface::font(Theme::buttonText, QFont::Medium);
        area.adjust(0, 0, 0, -4);
        align = Qt::AlignLeft | Qt::AlignBottom;
        break;
    case Kind::Problem: {
        ink = Theme::errorColor(Theme::isDark(palette));
        p.setFont(Icons::font(20));
        p.setPen(ink);
        p.drawText(QRect(area.left(), area.top(), 20, area.height()), Qt::AlignCenter,
                   Icons::text(Glyph::Warning));
        // The 20 pixel icon and an 8 pixel gap come off the left, and the elision below uses the
        // narrower width.
        area.setLeft(area.left() + 28);
        break;
    }
    case Kind::Note:
    // paint() sends models to paintModel(), so this case is here only to complete the switch.
    case Kind::Model:
        break;
    }
    // Set after the switch, because the Problem case leaves the icon font in the painter.
    p.setFont(font);
    p.setPen(ink);
    p.drawText(area, align, elided(index.data().toString(), font, area.width()));
}
