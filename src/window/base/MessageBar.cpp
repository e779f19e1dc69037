/*
 * Shows queued messages one at a time in a strip laid over its parent's bottom edge. showMessage
 * puts a text in the queue and next takes it out; the single-shot timer calls next again until the
 * queue is empty and the bar hides. A running timer thus means that a message is on show and that
 * new ones must wait.
 */
#include "MessageBar.h"

#include "widgets/Theme.h"
#include "widgets/Typeface.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

MessageBar::MessageBar(QWidget* parent)
    : QWidget(parent), label_(new QLabel(this)), timer_(new QTimer(this))
{
    setAccessibleName(QStringLiteral("Message"));
    label_->setWordWrap(true);
    label_->setTextFormat(Qt::PlainText); // messages quote names, which are never markup
    label_->setFont(Typeface::font(Theme::buttonText));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 14, 24, 14);
    layout->addWidget(label_);
    timer_->setSingleShot(true);
    timer_->setInterval(displayMs);
    connect(timer_, &QTimer::timeout, this, &MessageBar::next);
    // The parent must not be null. No layout of the parent's places the bar, so it watches the
    // parent's resizes to follow them.
    parent->installEventFilter(this);
    setDarkMode(false);
    hide();
}

void MessageBar::setDarkMode(bool dark)
{
    color_ = Theme::messageBackground(dark);
    QPalette p = label_->palette();
    p.setColor(QPalette::WindowText, Theme::messageText(dark));
    label_->setPalette(p);
    update();
}

void MessageBar::showMessage(const QString& text)
{
    waiting_.enqueue(text);
    if (!timer_->isActive())
        next();
}

QString MessageBar::currentMessage() const
{
    // Asked relative to the parent, so the message is still reported while the window itself is
    // hidden.
    return isVisibleTo(parentWidget()) ? label_->text() : QString();
}

void MessageBar::next()
{
    if (waiting_.isEmpty()) {
        hide();
        return;
    }
    label_->setText(waiting_.dequeue());
    place();
    raise();
    show();
    QAccessibleEvent announce(label_, QAccessible::Alert);
    QAccessible::updateAccessibility(&announce);
    timer_->start();
}

void MessageBar::place()
{
    const int w = parentWidget()->width();
    // The wrapped label grows taller as the bar narrows; heightForWidth gives -1 when the layout
    // has no such dependence.
    const int h = heightForWidth(w) > 0 ? heightForWidth(w) : sizeHint().height();
    setGeometry(0, parentWidget()->height() - h, w, h);
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void MessageBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), color_);
}
