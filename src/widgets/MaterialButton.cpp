/*
 * Paints a text button on a face 36 pixels high, with 3 more below it for the shadow. A raised
 * button builds up shadow, fill, state overlay, ring and text in that order; a flat one skips the
 * first two. A disabled button takes a separate, shorter path.
 */
#include "MaterialButton.h"

#include "FocusRing.h"
#include "Theme.h"
#include "Typeface.h"

#include <QPainter>
#include <QPainterPath>

namespace
{
constexpr int faceHeight = 36;
constexpr int padding = 16;
constexpr int shadow = 3;
constexpr qreal radius = 4;
} // namespace

MaterialButton::MaterialButton(const QString& text, Kind kind, QWidget* parent)
    : PressableButton(parent), kind_(kind)
{
    setText(text);
    setFont(Typeface::font(Theme::buttonText, QFont::Medium));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Flat on the surface whatever the kind: a faint fill for a raised button, and grey text.
void MaterialButton::paintDisabled(QPainter& p, const QRectF& face)
{
    if (kind_ == Kind::Raised) {
        // A disabled widget's palette answers from its Disabled group, so the Active group is
        // named to get the full text colour before it is thinned.
        QColor fill = palette().color(QPalette::Active, QPalette::Text);
        fill.setAlphaF(0.12);
        p.setBrush(fill);
        p.drawRoundedRect(face, radius, radius);
    }
    p.setPen(palette().color(QPalette::Disabled, QPalette::ButtonText));
    p.setFont(font());
    p.drawText(face, Qt::AlignCenter, text());
}

QSize MaterialButton::sizeHint() const
{
    // Text 50 wide gives 82 by 39; text 20 wide would give 52 and is raised to 64.
    const int textWidth = fontMetrics().horizontalAdvance(text());
    return {qMax(64, textWidth + 2 * padding), faceHeight + shadow};
}

void MaterialButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the antialiased edge inside the widget.
    const QRectF face(0.5, 0.5, width() - 1, faceHeight - 1);
    const QColor primary = palette().color(QPalette::Highlight);
    QColor overlay = kind_ == Kind::Raised ? palette().color(QPalette::HighlightedText) : primary;
    // Pressed beats focused, which beats hovered; at rest the alpha is 0 and the overlay is
    // skipped below.
    overlay.setAlphaF(isDown() ? 0.24 : hasFocus() ? 0.16 : underMouse() ? 0.08 : 0.0);

    p.setPen(Qt::NoPen);
    if (!isEnabled()) {
        paintDisabled(p, face);
        return;
    }
    if (kind_ == Kind::Raised) {
        // Three faint layers at a third, two thirds and the whole of the lift overlap most near
        // the face, so the shadow fades outwards. Pressed, the lowest layer ends at 35.5 + 3 + 0.5
        // = 39, the full height of the size hint.
        const qreal lift = isDown() ? shadow : shadow - 1;
        for (int i = 1; i <= 3; ++i) {
            p.setBrush(QColor(0, 0, 0, 22));
            p.drawRoundedRect(face.translated(0, lift * i / 3.0).adjusted(-0.5, 0, 0.5, 0.5),
                              radius + 1, radius + 1);
        }
        p.setBrush(primary);
        p.drawRoundedRect(face, radius, radius);
    }
    if (overlay.alpha() > 0) {
        p.setBrush(overlay);
        p.drawRoundedRect(face, radius, radius);
    }
    // On a raised button the ring is the text's colour inside the face; a flat one has no face,
    // and its ring goes round the place the face would take.
    if (hasFocus() && kind_ == Kind::Raised)
        FocusRing::paint(p, face.adjusted(2.5, 2.5, -2.5, -2.5),
                         palette().color(QPalette::HighlightedText), radius - 1);
    else if (hasFocus())
        FocusRing::paint(p, face.adjusted(-0.5, -0.5, 0.5, 0.5), primary, radius);
    // The shapes were drawn without a pen, so one must be set again before the text.
    p.setPen(kind_ == Kind::Raised ? palette().color(QPalette::HighlightedText) : primary);
    p.setFont(font());
    p.drawText(face, Qt::AlignCenter, text());
}
