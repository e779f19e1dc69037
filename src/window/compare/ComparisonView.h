#pragma once

#include <QWidget>

class ComparisonModel;
class MaterialButton;
class QLabel;
class QTreeView;
struct ComparisonReport;

// What a comparison of folders with their layout found, shown where the tree goes: the folder
// compared and the totals at the top, then the differences grouped by tree (ComparisonModel in
// a tree view, so that a report of many thousand lines scrolls as one of ten), and the actions
// that follow from it: « Exporter le rapport… », « Compléter » (which only adds, and only when
// something is missing) and « Fermer », which Escape does too. The view only tells what was
// asked.
class ComparisonView : public QWidget
{
    Q_OBJECT
public:
    explicit ComparisonView(QWidget* parent = nullptr);

    // `report` must outlive what is shown of it, until the next show().
    void showReport(const ComparisonReport& report, const QString& folder);
    // Lets go of the report shown.
    void clear();
    void setDarkMode(bool dark);
    void focusList();

    QLabel* totalsLine() const { return totals_; }
    QTreeView* list() const { return list_; }
    const ComparisonModel& rows() const { return *rows_; }
    MaterialButton* completeButton() const { return complete_; }

signals:
    void exportAsked();
    void completeAsked();
    void closeAsked();

private:
    QWidget* makeActions();

    ComparisonModel* rows_;
    QLabel* title_;
    QLabel* totals_;
    QTreeView* list_;
    MaterialButton* complete_ = nullptr;
};
