/*
 * Draws a text field whose label rests where the text would be and rises to the top, shrinking,
 * when the field has the focus or holds text. The line edit inside handles the typing; its focus
 * events and text changes lead to updateLabel(), which starts the animation, and each step of it
 * repaints. One number from 0 (resting) to 1 (floating) sets both the label's size and its height.
 */
#include "FloatingLabelField.h"

#include "Theme.h"
#include "Typeface.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace
{
constexpr int fieldHeight = 56;
constexpr int labelTop = 6;
} // namespace

FloatingLabelField::FloatingLabelField(const QString& label, const QString& text, QWidget* parent)
    : QWidget(parent), label_(label), edit_(new QLineEdit(text, this)),
      lift_(new QVariantAnimation(this))
{
    // Giving the focus to the field gives it to the line edit.
    setFocusProxy(edit_);
    edit_->setFrame(false);
    edit_->setAccessibleName(label);
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The line edit centres the text by its bounding box, which the font's own metrics give:
    // a fallback font with a tall box (Windows without the asked-for family picked a maths
    // font) would push the text out of the field. Roboto's box fits the edit.
    edit_->setFont(Typeface::font(Theme::bodyText));
    QPalette transparent = edit_->palette();
    // The fill and the resting label are painted by the parent, under the edit: an opaque base
    // would hide them.
    transparent.setColor(QPalette::Base, Qt::transparent);
    edit_->setPalette(transparent);
    edit_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 22, 12, 6);
    layout->addWidget(edit_);

    lift_->setDuration(150);
    connect(lift_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(edit_, &QLineEdit::textChanged, this, &FloatingLabelField::updateLabel);
    // Set without starting the animation, so a field made with text shows its label raised from
    // the first paint.
    lift_->setEndValue(isLabelFloating() ? 1.0 : 0.0);
}

QString FloatingLabelField::text() const
{
    return edit_->text();
}

bool FloatingLabelField::isLabelFloating() const
{
    return edit_->hasFocus() || !edit_->text().isEmpty();
}

QSize FloatingLabelField::sizeHint() const
{
    return {320, fieldHeight};
}

bool FloatingLabelField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        updateLabel();
        // A field with text keeps its target when the focus changes, so updateLabel() returns
        // early, yet the line and the label change colour.
        update();
    }
    return QWidget::eventFilter(watched, event);
}

// The animation has no current value to rely on before its first run, so the end value stands for
// the position at rest.
qreal FloatingLabelField::lift() const
{
    return lift_->state() == QAbstractAnimation::Running ? lift_->currentValue().toReal()
                                                         : lift_->endValue().toReal();
}

void FloatingLabelField::updateLabel()
{
    const qreal target = isLabelFloating() ? 1.0 : 0.0;
    // The end value doubles as the record of the last target: typing more letters does not restart
    // the movement.
    if (lift_->endValue().toReal() == target)
        return;
    // Read before stop(), after which lift() would give the old end value. A label caught at 0.4
    // on its way down rises from 0.4 instead of jumping.
    const qreal from = lift();
    lift_->stop();
    lift_->setStartValue(from);
    lift_->setEndValue(target);
    lift_->start();
}

void FloatingLabelField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool focused = edit_->hasFocus();
    QColor fill = palette().color(QPalette::Text);
    fill.setAlphaF(0.06);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // The shape runs 4 pixels past the bottom, where the widget clips it: only the upper corners
    // look round.
    p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 4), 4, 4);

    const QColor accent =
        focused ? palette().color(QPalette::Link) : palette().color(QPalette::Mid);
    p.fillRect(QRect(0, height() - (focused ? 2 : 1), width(), focused ? 2 : 1), accent);

    const qreal t = lift();
    const QFont f =
        Typeface::font(qRound(Theme::bodyText - (Theme::bodyText - Theme::captionText) * t));
    p.setFont(f);
    p.setPen(accent);
    const qreal restingTop = edit_->geometry().center().y() - QFontMetricsF(f).height() / 2;
    // With a resting top of 26 and t at 0.5, the label is at 26 + (6 - 26) * 0.5 = 16.
    const qreal top = restingTop + (labelTop - restingTop) * t;
    p.drawText(QRectF(12, top, width() - 24, QFontMetricsF(f).height()),
               Qt::AlignLeft | Qt::AlignTop, label_);
}
