/*
 * Lays out and paints a checkable header row: a title, an optional chip and mark, trailing buttons
 * and a turning arrow. Changes to the title, mark or chip, and each resize, go through fitTitle,
 * which shares out the width and stores the resulting rooms. Painting and tool tips then work from
 * those stored places, so a change that skips fitTitle would show old text or positions. The open
 * state is the button's checked state, while the arrow's angle is kept apart so that it can lag
 * behind during the animation.
 */
#include "TileHeader.h"

#include "FocusRing.h"
#include "Icons.h"
#include "Theme.h"
#include "Typeface.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QStringList>
#include <QVariantAnimation>

namespace
{
constexpr int headerHeight = 56;
constexpr int sidePadding = 16;
constexpr int arrowSlot = 40;
constexpr int chipGap = 8;
} // namespace

TileHeader::TileHeader(QWidget* parent) : PressableButton(parent), trailing_(new QHBoxLayout(this))
{
    setCheckable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The buttons stand centred, in the usual rows as in the compact display's.
    trailing_->setContentsMargins(sidePadding, 0, arrowSlot + 8, 0);
    trailing_->setSpacing(0);
    // The stretch is item 0 of the layout and pushes the buttons to the right; fitTitle counts
    // from item 1 because of it.
    trailing_->addStretch(1);
    setFont(Typeface::font(Theme::bodyText));
}

void TileHeader::addTrailing(QWidget* widget)
{
    trailing_->addWidget(widget);
}

void TileHeader::setTitle(const QString& title, NameTokens tokens)
{
    // setText leaves the shortened text as it was, so fitTitle has to run before the next paint.
    name_.setText(title, std::move(tokens));
    setAccessibleName(title);
    fitTitle();
    update();
}

void TileHeader::setMark(std::optional<Glyph> glyph, const QColor& color, const QString& tip)
{
    mark_.set(glyph, color, tip);
    fitTitle();
    update();
}

void TileHeader::setChip(const QString& text, const QString& tip)
{
    chip_.set(text, tip);
    fitTitle();
    update();
}

// Works from the right edge inwards. At a width of 400 without buttons the title room runs from 16
// to 352, 336 wide; a mark leaves 308 of it, and a chip of 60 then leaves the name 232.
void TileHeader::fitTitle()
{
    int buttons = 0;
    for (int i = 1; i < trailing_->count(); ++i)
        buttons += trailing_->itemAt(i)->sizeHint().width();
    // With buttons, the layout's right margin already holds the arrow's slot and its 8 pixels, so
    // only the buttons' widths are added to it.
    const int titleEnd =
        width() - (buttons ? trailing_->contentsMargins().right() + buttons : arrowSlot) - 8;
    titleRoom_ = QRect(sidePadding, 0, qMax(0, titleEnd - sidePadding), height());
    QRect room = titleRoom_;
    // The room is a copy: titleRoom_ keeps the mark's slot, since paintEvent places the mark from
    // it.
    if (!mark_.isEmpty())
        room.setRight(room.right() - Theme::markSlot);
    // The chip keeps a gap on both sides, before the buttons as after the name.
    const int chip =
        chip_.widthIn(room.width() - chipGap, name_.naturalWidth(fontMetrics()), chipGap);
    // The natural width is asked for above because the name is only fitted below; its shown width
    // would still be that of the previous fit.
    QRect nameRoom = room;
    if (chip)
        nameRoom.setRight(room.right() - chip - 2 * chipGap);
    name_.fit(fontMetrics(), nameRoom);
    // The chip follows the name as shown, however short.
    chip_.place(nameRoom.left() + name_.shownWidth(fontMetrics()) + chipGap, chip, room);
    QStringList more;
    for (const QString& tip : {chip_.tip(), mark_.tip()})
        if (!tip.isEmpty())
            more << tip;
    const QString description = ShownName::description(name_, more.join(QStringLiteral(" ; ")));
    if (description != accessibleDescription())
        setAccessibleDescription(description);
}

void TileHeader::resizeEvent(QResizeEvent* event)
{
    PressableButton::resizeEvent(event);
    fitTitle();
}

bool TileHeader::event(QEvent* event)
{
    // The first part under the pointer with something to say wins. The base class is not asked, so
    // a tip set with setToolTip would not appear.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        return mark_.showToolTip(help, this) || chip_.showToolTip(help, this) ||
               name_.showToolTip(help, this);
    }
    return PressableButton::event(event);
}

void TileHeader::setOpen(bool open, bool animated)
{
    setChecked(open);
    // The flags in this state name what changed, not the new values, so both are set whichever way
    // the tile goes.
    QAccessible::State changed;
    changed.expanded = changed.collapsed = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    // A turn still running would overwrite the angle set below.
    if (arrow_)
        arrow_->stop();
    if (!animated) {
        setArrowTurn(open ? 1 : 0);
        return;
    }
    if (!arrow_) {
        arrow_ = new QVariantAnimation(this);
        arrow_->setDuration(200);
        connect(arrow_, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& v) { setArrowTurn(v.toReal()); });
    }
    // Starting from the current angle lets a reversal carry on without a jump: interrupted at 0.4
    // while opening, the arrow goes from 0.4 back to 0.
    arrow_->setStartValue(arrowTurn_);
    arrow_->setEndValue(open ? 1.0 : 0.0);
    arrow_->start();
}

// `turn` goes from 0 (closed) to 1 (open); paintEvent makes it 0 to 180 degrees.
void TileHeader::setArrowTurn(qreal turn)
{
    arrowTurn_ = turn;
    update();
}

QSize TileHeader::sizeHint() const
{
    return {200, headerHeight};
}

void TileHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || hasFocus()) {
        QColor hover = palette().color(QPalette::Text);
        hover.setAlphaF(hasFocus() ? 0.10 : 0.04);
        p.fillRect(rect(), hover);
    }
    if (hasFocus())
        FocusRing::paint(p, QRectF(rect()).adjusted(1, 1, -1, -1), palette().color(QPalette::Link),
                         4);
    if (isChecked()) {
        QColor divider = palette().color(QPalette::Text);
        divider.setAlphaF(0.12);
        p.fillRect(QRect(0, height() - 1, width(), 1), divider);
    }
    QRect markRoom = titleRoom_;
    mark_.paint(p, markRoom);
    p.setPen(palette().color(QPalette::Text));
    // The name is drawn in the painter's font, which must be the one fitTitle measured with.
    p.setFont(font());
    name_.paint(p, palette());
    chip_.paint(p, palette());

    // Moves the origin to the arrow's centre so that it turns in place. This comes last, as
    // everything above is drawn in the header's own coordinates.
    p.translate(width() - 8 - arrowSlot / 2.0, height() / 2.0);
    p.rotate(180 * arrowTurn_);
    p.setFont(Icons::font(24));
    p.setPen(isChecked() ? palette().color(QPalette::Highlight) : palette().color(QPalette::Mid));
    p.drawText(QRectF(-arrowSlot / 2.0, -arrowSlot / 2.0, arrowSlot, arrowSlot), Qt::AlignCenter,
               Icons::text(Glyph::ExpandMore));
}
