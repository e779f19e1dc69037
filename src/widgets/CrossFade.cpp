/*
 * Lays a snapshot of the old look over the changed window as a child widget and lowers its opacity
 * until the new look shows alone. The child runs its own animation and deletes itself at the end,
 * so the caller keeps nothing.
 */
#include "CrossFade.h"

#include <QPainter>
#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>

namespace
{

class FadingPicture : public QWidget
{
public:
    FadingPicture(QWidget* window, QPixmap picture)
        : QWidget(window), picture_(std::move(picture)), fade_(new QVariantAnimation(this))
    {
        // The window stays usable during the fade: clicks pass through the picture to the widgets
        // below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(window->rect());
        fade_->setDuration(200);
        fade_->setStartValue(1.0);
        fade_->setEndValue(0.0);
        connect(fade_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
        connect(fade_, &QVariantAnimation::finished, this, &QObject::deleteLater);
        raise();
        show();
        fade_->start();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setOpacity(fade_->currentValue().toReal());
        p.drawPixmap(0, 0, picture_);
    }

private:
    QPixmap picture_;
    QVariantAnimation* fade_;
};

} // namespace

void crossFade(QWidget* window, const std::function<void()>& change)
{
    // The picture must be taken before change() runs. A hidden window gives a null one, and the
    // change then shows without a fade.
    QPixmap before = window->isVisible() ? window->grab() : QPixmap();
    change();
    if (!before.isNull())
        new FadingPicture(window, std::move(before));
}
