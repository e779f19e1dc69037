/*
 * Lays out the result of a comparison and turns its buttons and Escape into signals, leaving the
 * work to whoever listens. showReport() must give the model its report first, then size, span and
 * open the rows, because a model reset makes the tree view forget which rows were spanned or
 * expanded. The report is not copied, so clear() has to be called before its owner frees it.
 */
#include "ComparisonView.h"

#include "ComparisonModel.h"
#include "layout/base/FrenchText.h"
#include "widgets/Guard.h"
#include "widgets/MaterialButton.h"
#include "widgets/Theme.h"
#include "widgets/Typeface.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShortcut>
#include <QTreeView>
#include <QVBoxLayout>

namespace
{

QLabel* textLine(int pixelSize, QFont::Weight weight)
{
    auto* line = new QLabel;
    line->setFont(Typeface::font(pixelSize, weight));
    // Plain text, because the title holds a folder's name: characters such as « & » must show as
    // they are and not be read as markup.
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return line;
}

} // namespace

ComparisonView::ComparisonView(QWidget* parent)
    : QWidget(parent), rows_(new ComparisonModel(this)),
      title_(textLine(Theme::bodyText, QFont::Medium)),
      totals_(textLine(Theme::buttonText, QFont::Normal)), list_(new QTreeView)
{
    setAccessibleName(QStringLiteral("Comparaison avec le disque"));
    // Focus given to the view as a whole goes to the list, ready for the arrow keys.
    setFocusProxy(list_);
    list_->setModel(rows_);
    list_->setAccessibleName(QStringLiteral("Différences"));
    // Lets the tree view measure one row for all instead of each in turn, which matters for long
    // reports. It holds only while every row has the same height.
    list_->setUniformRowHeights(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cuts a long path in its middle, so its beginning and the name at its end stay readable.
    list_->setTextElideMode(Qt::ElideMiddle);
    list_->setFrameShape(QFrame::NoFrame);
    // The path takes the spare width. The last column must not stretch too, as showReport() sets
    // it to the width its widest kind needs.
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(ComparisonModel::PathColumn, QHeaderView::Stretch);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(title_);
    column->addWidget(totals_);
    column->addSpacing(4);
    column->addWidget(list_, 1);
    column->addWidget(makeActions());
    // Active only while the focus is in this view or one of its children, so Escape keeps its
    // other uses elsewhere in the window.
    auto* escape =
        new QShortcut(Qt::Key_Escape, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { guard([this] { emit closeAsked(); }); });
}

QWidget* ComparisonView::makeActions()
{
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(8);
    // The signal is passed as a member pointer, so one lambda makes and connects all three
    // buttons.
    const auto button = [this](const QString& text, MaterialButton::Kind kind,
                               void (ComparisonView::*asked)()) {
        auto* pressed = new MaterialButton(text, kind);
        connect(pressed, &QAbstractButton::clicked, this,
                [this, asked] { guard([this, asked] { emit(this->*asked)(); }); });
        return pressed;
    };
    // Kept as a member because showReport() enables or disables it. It is made first but added
    // last, at the right end of the row.
    complete_ = button(QStringLiteral("Compléter"), MaterialButton::Kind::Raised,
                       &ComparisonView::completeAsked);
    row->addWidget(button(QStringLiteral("Exporter le rapport…"), MaterialButton::Kind::Flat,
                          &ComparisonView::exportAsked));
    row->addStretch(1);
    row->addWidget(
        button(QStringLiteral("Fermer"), MaterialButton::Kind::Flat, &ComparisonView::closeAsked));
    row->addWidget(complete_);
    return actions;
}

// Each tree opens on its differences; its row spans both columns.
void ComparisonView::showReport(const ComparisonReport& report, const QString& folder)
{
    rows_->show(&report);
    list_->header()->resizeSection(ComparisonModel::KindColumn,
                                   ComparisonModel::kindColumnWidth(list_->fontMetrics()));
    // Opened one by one: expandAll() lays every row out again, seconds for 20,000 rows.
    for (int row = 0; row < rows_->rowCount(); ++row) {
        list_->setFirstColumnSpanned(row, {}, true);
        list_->expand(rows_->index(row, 0));
    }
    title_->setText(
        QStringLiteral("Comparaison avec « %1 »").arg(QDir::toNativeSeparators(folder)));
    totals_->setText(FrenchText::count(qint64(report.trees.size()),
                                       QStringLiteral("arborescence comparée"),
                                       QStringLiteral("arborescences comparées")) +
                     QStringLiteral(" — ") + report.totals().summary());
    // Extra or unreadable entries do not count: with 0 missing and 5 extra the button stays
    // disabled, as there is nothing to add.
    complete_->setEnabled(report.totals().byKind[std::size_t(Difference::Kind::missing)] > 0);
    // Gives the keyboard a row to start from; a report without trees has none.
    if (rows_->rowCount() > 0)
        list_->setCurrentIndex(rows_->index(0, 0));
}

void ComparisonView::clear()
{
    // The model then has no rows and no pointer to the report. The title and totals keep their
    // text until the next showReport().
    rows_->show(nullptr);
}

void ComparisonView::setDarkMode(bool dark)
{
    rows_->setDarkMode(dark);
}

void ComparisonView::focusList()
{
    list_->setFocus(Qt::OtherFocusReason);
}
