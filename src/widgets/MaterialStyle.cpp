/*
 * Replaces chosen parts of Fusion's drawing and measuring, and passes everything else on to it.
 * One function computes the scroll bar's geometry for both hit testing and painting, so the thumb
 * on screen is the thumb the pointer grabs. Menus are split the same way: the metrics and entry
 * sizes reserve the room that the painting code then uses, so their constants have to change
 * together.
 */
#include "MaterialStyle.h"

#include "FocusRing.h"

#include <QPainter>
#include <QStyleOption>
#include <algorithm>

namespace
{

constexpr int scrollBarWidth = 12;
constexpr int thumbInset = 3;
constexpr int thumbMinLength = 32;
constexpr int menuItemHeight = 36;
constexpr int menuPadding = 8;
constexpr qreal radius = 4;

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

} // namespace

MaterialStyle::MaterialStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

int MaterialStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                               const QWidget* widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return scrollBarWidth;
    case PM_ScrollBarSliderMin:
        // The same minimum limits the thumb in scrollBarPart.
        return thumbMinLength;
    case PM_MenuVMargin:
        return menuPadding;
    case PM_MenuHMargin:
        // No side margin here, because drawMenuItem insets the band and the text of each entry
        // itself.
        return 0;
    case PM_MenuPanelWidth:
        // Room for the one-pixel outline drawn for PE_FrameMenu.
        return 1;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

// Disabled text is flat grey, without the light shadow that Fusion etches under it (which the
// dark theme shows as a white ghost).
int MaterialStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* data) const
{
    if (hint == SH_EtchDisabledText)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, data);
}

QSize MaterialStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                      const QSize& size, const QWidget* widget) const
{
    QSize wanted = QProxyStyle::sizeFromContents(type, option, size, widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // The extra width pays for the inset that drawMenuItem takes from both sides: 120 by 24
    // becomes 136 by 36. Separators keep Fusion's size.
    if (type == CT_MenuItem && item && item->menuItemType != QStyleOptionMenuItem::Separator)
        wanted = {wanted.width() + 2 * menuPadding, qMax(wanted.height(), menuItemHeight)};
    return wanted;
}

// No arrow buttons: the groove is the whole bar and the thumb's length tells how much is shown.
QRect MaterialStyle::scrollBarPart(const QStyleOptionSlider& bar, SubControl part) const
{
    const bool across = bar.orientation == Qt::Horizontal;
    const int length = across ? bar.rect.width() : bar.rect.height();
    // Computed in 64 bits, as the difference of two ints, or the length times the page step, can
    // overflow an int.
    const qint64 range = qint64(bar.maximum) - bar.minimum;
    // With nothing to scroll the thumb fills the bar. Otherwise it takes the page's share of the
    // whole: length 400, range 900 and page step 100 give 400 * 100 / 1000 = 40.
    int thumb = length;
    if (range > 0)
        thumb = int(std::clamp(qint64(length) * bar.pageStep / (range + bar.pageStep),
                               qint64(thumbMinLength), qint64(length)));
    // The travel is the length less the thumb, so at the maximum the thumb's end meets the bar's
    // end. In the example above, position 450 of 0 to 900 starts the thumb at 180 of 360. Using
    // sliderPosition rather than the value follows a drag even when tracking is off.
    const int start = sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition,
                                              length - thumb, bar.upsideDown);
    // The span starts as the whole bar and each case trims it. The page areas and the thumb share
    // their borders, so they cover the bar without a gap or overlap.
    int from = 0;
    int to = length;
    switch (part) {
    case SC_ScrollBarSlider:
        from = start;
        to = start + thumb;
        break;
    case SC_ScrollBarSubPage:
        to = start;
        break;
    case SC_ScrollBarAddPage:
        from = start + thumb;
        break;
    case SC_ScrollBarGroove:
        break;
    default:
        // An empty rectangle for the other parts, such as the arrow buttons, leaves them nothing
        // to hit.
        return {};
    }
    const QRect r = across ? QRect(from, 0, to - from, bar.rect.height())
                           : QRect(0, from, bar.rect.width(), to - from);
    // The rectangle is moved to the bar's origin first, then mirrored within the bar for
    // right-to-left layouts.
    return visualRect(bar.direction, bar.rect, r.translated(bar.rect.topLeft()));
}

QRect MaterialStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                    SubControl part, const QWidget* widget) const
{
    // Ordinary sliders carry the same option type, so the control is tested as well as the cast.
    if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        bar && control == CC_ScrollBar)
        return scrollBarPart(*bar, part);
    return QProxyStyle::subControlRect(control, option, part, widget);
}

void MaterialStyle::drawScrollBar(const QStyleOptionSlider& bar, QPainter& p) const
{
    p.fillRect(bar.rect, bar.palette.color(QPalette::Window));
    // An empty range shows the bare track, though scrollBarPart would return a full-length thumb.
    if (bar.maximum == bar.minimum)
        return;
    // Hovering over the track alone does not darken the thumb; the pointer has to be on the thumb
    // or the bar pressed.
    const bool active =
        (bar.state & State_Sunken) ||
        ((bar.state & State_MouseOver) && (bar.activeSubControls & SC_ScrollBarSlider));
    QRectF thumb = scrollBarPart(bar, SC_ScrollBarSlider);
    // Only the painting is inset: 12 pixels shrink to 6, while the area that can be grabbed keeps
    // the bar's full width.
    thumb = bar.orientation == Qt::Horizontal ? thumb.adjusted(0, thumbInset, 0, -thumbInset)
                                              : thumb.adjusted(thumbInset, 0, -thumbInset, 0);
    // Half the shorter side makes the ends semicircles: 3 for a thumb 6 wide.
    const qreal round = qMin(thumb.width(), thumb.height()) / 2;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(bar.palette.color(active ? QPalette::Text : QPalette::Mid));
    p.drawRoundedRect(thumb, round, round);
    p.restore();
}

void MaterialStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                       QPainter* painter, const QWidget* widget) const
{
    if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        bar && control == CC_ScrollBar) {
        drawScrollBar(*bar, *painter);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void MaterialStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const
{
    switch (element) {
    case PE_FrameFocusRect:
        FocusRing::paint(*painter, option->rect, option->palette.color(QPalette::Link), radius);
        return;
    case PE_PanelMenu:
        painter->fillRect(option->rect, option->palette.color(QPalette::Base));
        return;
    case PE_FrameMenu:
        painter->save();
        painter->setPen(withAlpha(option->palette.color(QPalette::Text), 0.24));
        painter->setBrush(Qt::NoBrush);
        // Half a pixel in, the one-pixel line runs through the centres of the outermost pixels and
        // is not cut off at the edge.
        painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
        painter->restore();
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

// The active entry is tinted and ringed rather than filled with the primary colour; Fusion then
// draws the entry's text, shortcut and arrow as for any other entry.
void MaterialStyle::drawMenuItem(const QStyleOptionMenuItem& item, QPainter& p,
                                 const QWidget* widget) const
{
    const QColor text = item.palette.color(QPalette::Text);
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        p.fillRect(QRect(item.rect.left(), item.rect.center().y(), item.rect.width(), 1),
                   withAlpha(text, 0.12));
        return;
    }
    // The option is const, so the state and rectangle are changed on a copy.
    QStyleOptionMenuItem plain = item;
    if ((item.state & State_Selected) && (item.state & State_Enabled)) {
        const QRectF band = QRectF(item.rect).adjusted(4, 1, -4, -1);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(text, 0.08));
        p.drawRoundedRect(band, radius, radius);
        p.restore();
        FocusRing::paint(p, band, item.palette.color(QPalette::Link), radius);
        // With the flag left on, Fusion would paint its own highlight over the band and ring.
        plain.state &= ~State_Selected;
    }
    // Every entry is inset, active or not, so the text does not shift as the selection moves.
    plain.rect.adjust(menuPadding, 0, -menuPadding, 0);
    // The qualified call reaches the base style; calling this class's own drawControl would come
    // straight back here without end.
    QProxyStyle::drawControl(CE_MenuItem, &plain, &p, widget);
}

void MaterialStyle::drawControl(ControlElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const
{
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        item && element == CE_MenuItem) {
        drawMenuItem(*item, *painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
