#include "Card.h"

#include "Theme.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <algorithm>
#include <vector>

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

// A small card drawn once per look, and its four edges drawn out from it to a length, to be
// laid end to end along a larger card's sides: larger cards are pieced together from these.
constexpr int edgeLength = 256;

struct Pieces {
    QPixmap card;
    QPixmap edges[4]; // left, right, top, bottom
};

QPixmap drawnOut(const QPixmap& card, const QRect& slice, const QSize& size, qreal ratio)
{
    QPixmap edge(size * ratio);
    edge.setDevicePixelRatio(ratio);
    edge.fill(Qt::transparent);
    QPainter p(&edge);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawPixmap(QRect(QPoint(0, 0), size), card,
                 QRectF(QPointF(slice.topLeft()) * ratio, QSizeF(slice.size()) * ratio));
    return edge;
}

// One set of pieces per surface: nested cards of several shades share a repaint.
const Pieces& cardPieces(const QColor& surface, int shadowAlpha, qreal ratio)
{
    struct Look {
        QColor surface;
        int shadowAlpha;
        Pieces pieces;
    };
    static std::vector<Look> cached;
    for (const Look& look : cached)
        if (look.surface == surface && look.shadowAlpha == shadowAlpha &&
            look.pieces.card.devicePixelRatio() == ratio)
            return look.pieces;
    constexpr std::size_t kept = 16; // every shade of both themes at two ratios fits
    if (cached.size() == kept)
        cached.erase(cached.begin());
    Pieces made;
    made.card = QPixmap(QSize(sample, sample) * ratio);
    made.card.setDevicePixelRatio(ratio);
    made.card.fill(Qt::transparent);
    QPainter p(&made.card);
    drawCard(p, QRectF(0, 0, sample, sample), surface, shadowAlpha);
    p.end();
    const QSize down(corner, edgeLength);
    const QSize across(edgeLength, corner);
    made.edges[0] = drawnOut(made.card, {0, corner, corner, 1}, down, ratio);
    made.edges[1] = drawnOut(made.card, {corner + 1, corner, corner, 1}, down, ratio);
    made.edges[2] = drawnOut(made.card, {corner, 0, 1, corner}, across, ratio);
    made.edges[3] = drawnOut(made.card, {corner, corner + 1, 1, corner}, across, ratio);
    cached.push_back({surface, shadowAlpha, std::move(made)});
    return cached.back().pieces;
}

// Lays `edge` end to end over `target`, down it or across it, without scaling it.
void layEdge(QPainter& p, const QRect& target, const QPixmap& edge, bool down)
{
    const qreal ratio = edge.devicePixelRatio();
    for (int at = 0; at < (down ? target.height() : target.width()); at += edgeLength) {
        const int length = std::min(edgeLength, (down ? target.height() : target.width()) - at);
        const QSize size = down ? QSize(target.width(), length) : QSize(length, target.height());
        const QPoint to = target.topLeft() + (down ? QPoint(0, at) : QPoint(at, 0));
        p.drawPixmap(QRectF(to, QSizeF(size)), edge, QRectF(QPointF(0, 0), QSizeF(size) * ratio));
    }
}

} // namespace

namespace Card
{

// Five shades apart from the top surface, then the last two in turn, so that a card never
// takes the surface it lies on. Secondary marks (#757575, #B0B0B0) keep 3:1 on the deepest.
QColor surface(const QPalette& palette, int depth)
{
    static constexpr int light[] = {0xFF, 0xF5, 0xEB, 0xE2, 0xD9, 0xD1};
    static constexpr int dark[] = {0x42, 0x47, 0x4C, 0x51, 0x56, 0x5B};
    if (depth <= 0)
        return palette.color(QPalette::Base);
    const int shade = depth <= 5 ? depth : 4 + depth % 2;
    const int level = Theme::isDark(palette) ? dark[shade] : light[shade];
    return QColor(level, level, level);
}

// A card may be far taller than the window. Its four corners are copied from the sample, its
// sides are laid from the drawn-out edges (copies, where a slice stretched at every repaint
// went through the painter's scaling), and its inside is filled flat. Along the sides the edge is
// the same at every height, so only the part within `visible` is drawn: a repaint costs the same
// whatever the card's size.
void paint(QPainter& p, const QRect& bounds, const QRect& visible, const QPalette& palette,
           int depth)
{
    const QColor surface = Card::surface(palette, depth);
    const int shadowAlpha = Theme::isDark(palette) ? 60 : 18;
    if (bounds.width() < sample || bounds.height() < sample) {
        p.save();
        drawCard(p, bounds, surface, shadowAlpha);
        p.restore();
        return;
    }
    const qreal ratio = p.device()->devicePixelRatioF();
    const Pieces& pieces = cardPieces(surface, shadowAlpha, ratio);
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
                p.fillRect(target, surface);
            } else if (row == 1) {
                layEdge(p, target, pieces.edges[column == 0 ? 0 : 1], true);
            } else if (column == 1) {
                layEdge(p, target, pieces.edges[row == 0 ? 2 : 3], false);
            } else {
                const QRectF source(QPointF(sourceEdges[column], sourceEdges[row]) * ratio,
                                    QPointF(sourceEdges[column + 1], sourceEdges[row + 1]) * ratio);
                p.drawPixmap(target, pieces.card, source);
            }
        }
}

} // namespace Card
