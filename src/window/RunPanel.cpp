/*
 * Draws a strip that switches between a running state, with a text, a bar and a cancel button, and
 * a report state, with a text and the caller's buttons. showProgress() and showReport() both drop
 * the old action buttons first, then show the strip; clear() empties and hides it. A click on the
 * cancel button comes out as cancelRequested(); nothing here stops the work itself.
 */
#include "RunPanel.h"

#include "widgets/MaterialButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

RunPanel::RunPanel(QWidget* parent)
    : QWidget(parent), label_(new QLabel), bar_(new QProgressBar),
      cancel_(new MaterialButton(QStringLiteral("Annuler"), MaterialButton::Kind::Flat)),
      actions_(new QWidget)
{
    setAccessibleName(QStringLiteral("Déroulement"));
    label_->setWordWrap(true);
    label_->setTextFormat(Qt::PlainText);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bar_->setTextVisible(false);
    bar_->setFixedHeight(6);
    bar_->setAccessibleName(QStringLiteral("Progression"));
    auto* actionRow = new QHBoxLayout(actions_);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(8);

    auto* text = new QVBoxLayout;
    text->setSpacing(6);
    text->addWidget(label_);
    text->addWidget(bar_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 8, 8);
    row->setSpacing(12);
    row->addLayout(text, 1);
    row->addWidget(cancel_, 0, Qt::AlignVCenter);
    row->addWidget(actions_, 0, Qt::AlignVCenter);
    connect(cancel_, &QAbstractButton::clicked, this, &RunPanel::cancelRequested);
    clear();
}

void RunPanel::showProgress(const QString& what, qint64 done, qint64 total, const QString& stop)
{
    dropActions();
    label_->setText(what);
    // A total of zero or less gives the range 0 to 0, which Qt draws as a busy bar. Otherwise the
    // bar counts in thousandths, as it takes int values: 150 of 1200 gives 125.
    bar_->setRange(0, total > 0 ? 1000 : 0);
    bar_->setValue(total > 0 ? int(1000 * done / total) : 0);
    bar_->show();
    cancel_->setText(stop);
    cancel_->show();
    show();
}

void RunPanel::showReport(const QStringList& lines, const QList<MaterialButton*>& actions)
{
    dropActions();
    label_->setText(lines.join(QLatin1Char('\n')));
    bar_->hide();
    cancel_->hide();
    for (MaterialButton* action : actions) {
        // The layout makes the button a child of actions_, which then owns it and lets
        // dropActions() find it.
        actions_->layout()->addWidget(action);
        action->show();
    }
    show();
}

void RunPanel::clear()
{
    dropActions();
    label_->clear();
    hide();
}

QString RunPanel::text() const
{
    return isVisibleTo(parentWidget()) ? label_->text() : QString();
}

void RunPanel::dropActions()
{
    // An action's own click may lead here, so it is hidden now and deleted once the event loop
    // runs again.
    for (QWidget* action : actions_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        action->hide();
        action->deleteLater();
    }
}

void RunPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::Base));
    p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 0), 4, 4);
}
