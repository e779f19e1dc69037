#include "Icons.h"

#include <QFontDatabase>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <algorithm>

namespace
{

// One glyph in one colour, drawn by the painter of the view at the size it asks, up to its
// own: at the screen's resolution, where a picture made once at one ratio would be scaled and
// blurred at 125 % or 150 %. Every mode draws alike, but for a selected row's icon when it has
// a colour of its own.
class GlyphIconEngine : public QIconEngine
{
public:
    GlyphIconEngine(Glyph glyph, const QColor& color, int pixelSize, const QColor& selected)
        : glyph_(glyph), color_(color), selected_(selected), pixelSize_(pixelSize)
    {
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return size.boundedTo(QSize(pixelSize_, pixelSize_));
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        painter->setFont(Icons::font(std::min({pixelSize_, rect.width(), rect.height()})));
        painter->setPen(mode == QIcon::Selected && selected_.isValid() ? selected_ : color_);
        painter->drawText(rect, Qt::AlignCenter, Icons::text(glyph_));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        paint(&p, QRect(QPoint(), size), mode, state);
        return picture;
    }

    QIconEngine* clone() const override
    {
        return new GlyphIconEngine(glyph_, color_, pixelSize_, selected_);
    }

private:
    Glyph glyph_;
    QColor color_;
    QColor selected_;
    int pixelSize_;
};

} // namespace

namespace Icons
{

QFont font(int pixelSize)
{
    static const QString family = [] {
        const int id =
            QFontDatabase::addApplicationFont(QStringLiteral(":/assets/MaterialIcons-Quimbel.ttf"));
        return QFontDatabase::applicationFontFamilies(id).value(0);
    }();
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

QIcon icon(Glyph glyph, const QColor& color, int pixelSize, const QColor& selected)
{
    return QIcon(new GlyphIconEngine(glyph, color, pixelSize, selected));
}

} // namespace Icons
