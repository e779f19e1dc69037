/*
 * Builds a strip that shows either running work or its report, and hides when there is neither.
 * Each change of content first goes through dropReport, which clears the previous report's buttons
 * and line, then sets the texts and the outcome; placeButtons comes last when there is something
 * to show, because it measures what is visible. The label, note, bar and cancel button last as
 * long as the panel and are only shown or hidden. Action buttons and a report's own line are
 * handed over to the panel, which deletes them at the next change.
 */
#include "RunPanel.h"

#include "widgets/Icons.h"
#include "widgets/MaterialButton.h"
#include "widgets/Theme.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

namespace
{
// The least width the text keeps beside the buttons; with less, they go under it.
constexpr int textRoom = 360;
} // namespace

RunPanel::RunPanel(QWidget* parent)
    : QWidget(parent), icon_(new QLabel), label_(new QLabel), note_(new QLabel),
      bar_(new QProgressBar),
      cancel_(new MaterialButton(QStringLiteral("Annuler"), MaterialButton::Kind::Flat)),
      actions_(new QWidget)
{
    setAccessibleName(QStringLiteral("Déroulement"));
    label_->setWordWrap(true);
    label_->setTextFormat(Qt::PlainText);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    note_->setWordWrap(true);
    note_->setTextFormat(Qt::PlainText);
    note_->hide();
    bar_->setTextVisible(false);
    bar_->setFixedHeight(6);
    bar_->setAccessibleName(QStringLiteral("Progression"));
    auto* actionRow = new QHBoxLayout(actions_);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(8);

    column_ = new QVBoxLayout;
    column_->setSpacing(6);
    column_->addWidget(label_);
    column_->addWidget(note_);
    column_->addWidget(bar_);
    icon_->setFont(Icons::font(24));
    icon_->hide();
    body_ = new QBoxLayout(QBoxLayout::LeftToRight);
    body_->setSpacing(12);
    body_->addLayout(column_, 1);
    body_->addWidget(cancel_);
    body_->addWidget(actions_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 8, 8);
    row->setSpacing(12);
    // The icon stays outside body_, so it remains at the left of the text when the buttons move
    // under it.
    row->addWidget(icon_, 0, Qt::AlignTop);
    row->addLayout(body_, 1);
    connect(cancel_, &QAbstractButton::clicked, this, &RunPanel::cancelRequested);
    clear();
}

void RunPanel::showProgress(const QString& what, qint64 done, qint64 total, const QString& stop)
{
    dropReport();
    showOutcome(Outcome::Neutral);
    label_->setText(what);
    // The counts are 64-bit while QProgressBar takes int, so progress is scaled to thousandths: 3
    // of 8 gives 375. With no known total the range is 0 to 0, which Qt shows as a busy bar.
    bar_->setRange(0, total > 0 ? 1000 : 0);
    bar_->setValue(total > 0 ? int(1000 * done / total) : 0);
    bar_->show();
    cancel_->setText(stop);
    cancel_->show();
    placeButtons();
    show();
}

void RunPanel::showReport(const QStringList& lines, const QList<MaterialButton*>& actions,
                          Outcome outcome, const QString& note)
{
    dropReport();
    label_->setText(lines.join(QLatin1Char('\n')));
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
    bar_->hide();
    cancel_->hide();
    for (MaterialButton* action : actions) {
        // Adding a button to the layout makes it a child of actions_, where dropReport will find
        // it.
        actions_->layout()->addWidget(action);
        action->show();
    }
    showOutcome(outcome);
    placeButtons();
    show();
}

void RunPanel::showReport(QWidget* line, const QString& text)
{
    // Must come before line_ is set: it drops the previous report, and would take the new line
    // with it. For the same reason `line` must not be the widget already on show.
    showReport(QStringList(), {});
    label_->hide();
    line_ = line;
    lineText_ = text;
    column_->insertWidget(0, line);
    line->show();
}

void RunPanel::clear()
{
    dropReport();
    label_->clear();
    showOutcome(Outcome::Neutral);
    hide();
}

QString RunPanel::text() const
{
    if (!isVisibleTo(parentWidget()))
        return QString();
    // A report with its own line leaves the label empty, so the text given with that line stands
    // in for it.
    return line_ ? lineText_ : label_->text();
}

QString RunPanel::note() const
{
    return isVisibleTo(parentWidget()) && note_->isVisibleTo(this) ? note_->text() : QString();
}

void RunPanel::dropReport()
{
    // Hidden at once so that they no longer count in the row's width, but deleted later, since the
    // click of one of these buttons may be what led here and its signal must be able to finish.
    // Only direct children are taken; the buttons' inner widgets go with them.
    for (QWidget* action : actions_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        action->hide();
        action->deleteLater();
    }
    if (line_) {
        line_->hide();
        line_->deleteLater();
        line_ = nullptr;
    }
    // A report with its own line hides the label, so it is brought back for the next content.
    label_->show();
    note_->hide();
}

void RunPanel::setDarkMode(bool dark)
{
    dark_ = dark;
    // The same outcome again recolours the text and icon without raising a second alert.
    showOutcome(outcome_);
}

// A failure is said in the error colour with its icon, and screen readers hear it as an alert
// whose description says so; a success has its own icon in the primary colour.
void RunPanel::showOutcome(Outcome outcome)
{
    // Compared before outcome_ is overwritten, so only a change to Failure raises the alert.
    // Progress sets the outcome back to Neutral, and a failure after it is announced anew.
    const bool changed = outcome != outcome_;
    outcome_ = outcome;
    const bool failed = outcome == Outcome::Failure;
    QPalette p = palette();
    p.setColor(QPalette::WindowText,
               failed ? Theme::errorColor(dark_) : Theme::palette(dark_).color(QPalette::Text));
    label_->setPalette(p);
    p.setColor(QPalette::WindowText,
               failed ? Theme::errorColor(dark_) : Theme::palette(dark_).color(QPalette::Link));
    icon_->setPalette(p);
    icon_->setText(Icons::text(failed ? Glyph::Error : Glyph::CheckCircle));
    icon_->setVisible(outcome != Outcome::Neutral);
    const QString said = failed                        ? QStringLiteral("Échec")
                         : outcome == Outcome::Success ? QStringLiteral("Réussite")
                                                       : QString();
    setAccessibleDescription(said);
    label_->setAccessibleDescription(said);
    if (failed && changed) {
        QAccessibleEvent alert(label_, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void RunPanel::resizeEvent(QResizeEvent* event)
{
    placeButtons();
    QWidget::resizeEvent(event);
}

void RunPanel::placeButtons()
{
    // A hidden cancel button takes no room. With 180 pixels of buttons, a panel 500 wide leaves
    // 320 for the text, less than textRoom, and the buttons go under it; at 600 the text has 420
    // and they stay beside it.
    const int buttons = (cancel_->isVisibleTo(this) ? cancel_->sizeHint().width() : 0) +
                        actions_->sizeHint().width();
    const bool under = width() - buttons < textRoom;
    body_->setDirection(under ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // The alignment has to change with the direction: centred in height beside the text, at the
    // right edge under it.
    const Qt::Alignment place = under ? Qt::AlignRight : Qt::AlignVCenter;
    body_->setAlignment(cancel_, place);
    body_->setAlignment(actions_, place);
}

void RunPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::Base));
    p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 0), 4, 4);
}
