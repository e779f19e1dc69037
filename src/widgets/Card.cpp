#include "Card.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace
{

// The card's corners, its rounded edges and its shadow all lie within this distance from
// the widget's border; beyond it the card is plain surface, and along each side the edge
// looks the same at every point.
constexpr int corner = 10;
constexpr int sample = 2 * corner + 1;

void drawCard(QPainter& p, const QRectF& bounds, const QColor& surface, int shadowAlpha)
{
    const QRectF face = bounds.adjusted(1, 1, -1, -3);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 1; i <= 3; ++i) {
        p.setBrush(QColor(0, 0, 0, shadowAlpha));
        p.drawRoundedRect(face.translated(0, i * 0.7).adjusted(-0.5, 0, 0.5, 0.5), 5, 5);
    }
    p.setBrush(surface);
    p.drawRoundedRect(face, 4, 4);
}

// A small card drawn once per look; larger cards are pieced together from it.
QPixmap sampleCard(const QColor& surface, int shadowAlpha, qreal ratio)
{
    static QPixmap cached;
    static QColor cachedSurface;
    static int cachedAlpha = -1;
    if (cached.isNull() || cachedSurface != surface || cachedAlpha != shadowAlpha ||
        cached.devicePixelRatio() != ratio) {
        cached = QPixmap(QSize(sample, sample) * ratio);
        cached.setDevicePixelRatio(ratio);
        cached.fill(Qt::transparent);
        QPainter p(&cached);
        drawCard(p, QRectF(0, 0, sample, sample), surface, shadowAlpha);
        cachedSurface = surface;
        cachedAlpha = shadowAlpha;
    }
    return cached;
}

} // namespace

namespace Card
{

// A card may be far taller than the window. Its four corners are copied from the sample,
// its sides are the sample's middle rows and columns stretched, and its inside is filled
// flat. Along the sides the edge is the same at every height, so only the part within
// `visible` is drawn: a repaint costs the same whatever the card's size.
void paint(QPainter& p, const QRect& bounds, const QRect& visible, const QPalette& palette,
           bool onCard)
{
    const QColor surface = palette.color(QPalette::Base);
    const int shadowAlpha = palette.color(QPalette::Window).lightness() > 128 ? 18 : 60;
    if (bounds.width() < sample || bounds.height() < sample) {
        p.save();
        drawCard(p, bounds, surface, shadowAlpha);
        p.restore();
        return;
    }
    const qreal ratio = p.device()->devicePixelRatioF();
    const QPixmap picture = sampleCard(surface, shadowAlpha, ratio);
    const int xs[] = {bounds.left(), bounds.left() + corner, bounds.right() + 1 - corner,
                      bounds.right() + 1};
    const int ys[] = {bounds.top(), bounds.top() + corner, bounds.bottom() + 1 - corner,
                      bounds.bottom() + 1};
    const int sourceEdges[] = {0, corner, corner + 1, sample};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            QRect target(QPoint(xs[column], ys[row]), QPoint(xs[column + 1] - 1, ys[row + 1] - 1));
            if (row == 1)
                target &= QRect(target.left(), visible.top(), target.width(), visible.height());
            if (target.isEmpty() || !target.intersects(visible))
                continue;
            if (row == 1 && column == 1) {
                if (!onCard)
                    p.fillRect(target, surface);
                continue;
            }
            const QRectF source(QPointF(sourceEdges[column], sourceEdges[row]) * ratio,
                                QPointF(sourceEdges[column + 1], sourceEdges[row + 1]) * ratio);
            p.drawPixmap(target, picture, source);
        }
}

} // namespace Card
