#pragma once

#include <QStyledItemDelegate>

// Paints the rows of the model library (ModelListModel): each model a card with its name and
// its size, and under them its description, elided to one line; the headings of groups and
// categories; the lines that speak for a group, a problem in the error colour. Colours come from
// the palette, so that both themes read.
class ModelDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintModel(QPainter& p, const QStyleOptionViewItem& option,
                    const QModelIndex& index) const;
    void paintLine(QPainter& p, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};
