#pragma once

#include <QProxyStyle>

class QStyleOptionMenuItem;
class QStyleOptionSlider;

// Fusion with the Material look where Fusion would show its own: thin rounded scroll bars
// without arrows, flat menus whose active entry is tinted and ringed, and a solid focus ring
// instead of a dotted rectangle. Every colour comes from the palette, so a theme switch carries
// over; a scroll bar's thumb is the palette's Mid, which stands out at 3:1 from the page.
class MaterialStyle : public QProxyStyle
{
    Q_OBJECT
public:
    MaterialStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;

private:
    QRect scrollBarPart(const QStyleOptionSlider& bar, SubControl part) const;
    void drawScrollBar(const QStyleOptionSlider& bar, QPainter& p) const;
    void drawMenuItem(const QStyleOptionMenuItem& item, QPainter& p, const QWidget* widget) const;
};
