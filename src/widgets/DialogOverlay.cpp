/*
 * Covers a window with a child widget that holds a centred panel, and keeps mouse and keyboard
 * there until the dialog closes. Opening records the focused widget and moves the focus to the
 * overlay; closing gives it back and schedules the deletion. The panel's place is worked out anew
 * whenever the overlay is resized, the content asks for a new layout or the maximum width changes.
 * An event filter on the window keeps the overlay as large as the window.
 */
#include "DialogOverlay.h"

#include "Theme.h"
#include "Typeface.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <utility>

namespace
{

// The dialog's surface; Tab and Backtab cycle through its own controls only.
class Panel : public QWidget
{
public:
    using QWidget::QWidget;

    // QWidget passes a child's Tab up to its parent, so the request stops here before it reaches
    // the window. The order is that of findChildren(), not one set with setTabOrder().
    bool focusNextPrevChild(bool next) override
    {
        QList<QWidget*> chain;
        for (QWidget* w : findChildren<QWidget*>())
            if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisibleTo(this) &&
                w->isEnabled())
                chain.append(w);
        // True claims the key even with nothing to focus; false would tell Qt that no widget was
        // found here.
        if (chain.isEmpty())
            return true;
        // Just after open() the overlay itself has the focus, so the index is -1: Tab takes the
        // first control, Backtab the last. Adding the size keeps the remainder from going
        // negative: from 0 backwards among three, (0 - 1 + 3) % 3 = 2.
        const int at = chain.indexOf(QApplication::focusWidget());
        const int to = at < 0 ? (next ? 0 : chain.size() - 1)
                              : (at + (next ? 1 : -1) + chain.size()) % chain.size();
        chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(palette().color(QPalette::Base));
        p.drawRoundedRect(QRectF(rect()), 4, 4);
    }
};

} // namespace

DialogOverlay::DialogOverlay(QWidget* window, const QString& title, QWidget* content,
                             const QList<QAbstractButton*>& buttons)
    : QWidget(window), panel_(new Panel(this))
{
    panel_->setAccessibleName(title);
    panel_->setFocusPolicy(Qt::NoFocus);
    auto* heading = new QLabel(title, panel_);
    // A title that holds markup characters is shown as typed.
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(Typeface::font(Theme::titleText, QFont::Medium));

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    for (QAbstractButton* button : buttons)
        row->addWidget(button);

    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(24, 24, 16, 12);
    layout->setSpacing(0);
    layout->addWidget(heading);
    layout->addSpacing(20);
    layout->addWidget(content);
    layout->addSpacing(24);
    // Adding the row to the panel's layout makes the buttons children of the panel, as addWidget()
    // does for the content. The panel's Tab cycle and focusFirstField() find them that way.
    layout->addLayout(row);

    window->installEventFilter(this);
    hide();
}

void DialogOverlay::open()
{
    // Read before setFocus() below replaces it. The QPointer turns null if that widget is
    // destroyed while the dialog is open.
    focusBefore_ = QApplication::focusWidget();
    setGeometry(parentWidget()->rect());
    raise();
    show();
    // The keyboard moves into the dialog, but no control of it takes the focus by itself.
    setFocus(Qt::PopupFocusReason);
}

// Call it after open(), which would otherwise take the focus back to the overlay. Buttons and
// other controls are passed over even when they come first.
void DialogOverlay::focusFirstField()
{
    for (QWidget* w : panel_->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(panel_) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        auto* edit = qobject_cast<QLineEdit*>(w);
        if (!edit && !qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractSpinBox*>(w))
            continue;
        w->setFocus(Qt::TabFocusReason);
        if (edit)
            edit->selectAll();
        return;
    }
}

// `pixels` must be at least 280, the lower bound that placePanel() hands to qBound().
void DialogOverlay::setMaximumPanelWidth(int pixels)
{
    maxPanelWidth_ = pixels;
    placePanel();
}

void DialogOverlay::close()
{
    parentWidget()->removeEventFilter(this);
    hide();
    if (focusBefore_)
        focusBefore_->setFocus(Qt::OtherFocusReason);
    // Deletion waits for the event loop, as close() may run inside a signal or an event handler of
    // this very dialog.
    deleteLater();
}

void DialogOverlay::setDefaultButton(QAbstractButton* button)
{
    defaultButton_ = button;
}

bool DialogOverlay::closeOnce()
{
    // The flag is set before close() runs, so a call that arrives during the closing already gets
    // false.
    if (std::exchange(closed_, true))
        return false;
    close();
    return true;
}

void DialogOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 138));
}

void DialogOverlay::mousePressEvent(QMouseEvent* event)
{
    // A press on a bare part of the panel travels up to the overlay too, and must not dismiss the
    // dialog.
    if (!panel_->geometry().contains(event->position().toPoint()))
        emit dismissed();
}

void DialogOverlay::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (event->key() == Qt::Key_Escape)
        emit dismissed();
    else if (enter && defaultButton_ && defaultButton_->isEnabled())
        defaultButton_->click();
    else
        event->accept();
}

bool DialogOverlay::focusNextPrevChild(bool next)
{
    // Reached when the overlay itself has the focus. The cast holds because the constructor makes
    // panel_ a Panel.
    return static_cast<Panel*>(panel_)->focusNextPrevChild(next);
}

// The panel has no layout above it: when its content grows or shrinks (a message shown
// under a field), its size is worked out again here.
bool DialogOverlay::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest)
        placePanel();
    return QWidget::event(event);
}

void DialogOverlay::resizeEvent(QResizeEvent*)
{
    placePanel();
}

void DialogOverlay::placePanel()
{
    // A window 1000 wide allows 920, cut to 560 by default, at x = 220. One 300 wide allows 220,
    // raised to 280.
    const int w = qBound(280, width() - 80, maxPanelWidth_);
    // heightForWidth() is -1 when nothing in the layout depends on the width; the size hint serves
    // then.
    const int wanted =
        panel_->heightForWidth(w) > 0 ? panel_->heightForWidth(w) : panel_->sizeHint().height();
    // A tall panel in a low window gives up what its layout lets it, rather than run off it.
    const int h = wanted <= height() - 32
                      ? wanted
                      : std::max(height() - 32, panel_->minimumSizeHint().height());
    panel_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

bool DialogOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    // The base returns false, so the window still handles its own resize.
    return QWidget::eventFilter(watched, event);
}
