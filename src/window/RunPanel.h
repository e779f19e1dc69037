#pragma once

#include <QWidget>

class MaterialButton;
class QLabel;
class QProgressBar;

// The strip above the window's buttons that follows long work: a progress bar with the button
// that stops it (« Annuler », « Arrêter ») while it runs, then what it did, with the actions that
// follow from it. It sits in the page's layout, so it never covers a button.
class RunPanel : public QWidget
{
    Q_OBJECT
public:
    explicit RunPanel(QWidget* parent = nullptr);

    // `stop` names the button that stops the work.
    void showProgress(const QString& what, qint64 done, qint64 total,
                      const QString& stop = QStringLiteral("Annuler"));
    // `lines` are shown one under the other; the actions are buttons after them.
    void showReport(const QStringList& lines, const QList<MaterialButton*>& actions);
    void clear();

    QString text() const;
    QProgressBar* progressBar() const { return bar_; }
    MaterialButton* cancelButton() const { return cancel_; }

signals:
    void cancelRequested();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void dropActions();

    QLabel* label_;
    QProgressBar* bar_;
    MaterialButton* cancel_;
    QWidget* actions_;
};
