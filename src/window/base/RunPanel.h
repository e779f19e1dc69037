#pragma once

#include <QWidget>

class MaterialButton;
class QBoxLayout;
class QLabel;
class QProgressBar;
class QVBoxLayout;

// The strip above the window's buttons that follows long work: a progress bar with the button
// that stops it (« Annuler », « Arrêter ») while it runs, then what it did, with the actions that
// follow from it. A report of success or failure carries an icon, and a failure's is in the error
// colour and is told to screen readers as one. It sits in the page's layout, so it never covers a
// button. In a narrow window its buttons go under its text, which would else wrap into a column
// of short lines taller than the window leaves it.
class RunPanel : public QWidget
{
    Q_OBJECT
public:
    enum class Outcome { Neutral, Success, Failure };

    explicit RunPanel(QWidget* parent = nullptr);

    // `stop` names the button that stops the work.
    void showProgress(const QString& what, qint64 done, qint64 total,
                      const QString& stop = QStringLiteral("Annuler"));
    // `lines` are shown one under the other, then `note` in a line of its own (what the report
    // is of: « Dans D:\Clients, à 14:32 »); the actions are buttons after them.
    void showReport(const QStringList& lines, const QList<MaterialButton*>& actions,
                    Outcome outcome = Outcome::Neutral, const QString& note = QString());
    // A report whose line holds controls of its own (the check's counts); `text` is what it says.
    void showReport(QWidget* line, const QString& text);
    void clear();
    void setDarkMode(bool dark);

    QString text() const;
    QString note() const;
    Outcome outcome() const { return outcome_; }
    QProgressBar* progressBar() const { return bar_; }
    MaterialButton* cancelButton() const { return cancel_; }

signals:
    void cancelRequested();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeButtons();
    void dropReport();
    void showOutcome(Outcome outcome);

    QBoxLayout* body_;
    QVBoxLayout* column_;
    QLabel* icon_;
    QLabel* label_;
    QLabel* note_;
    QProgressBar* bar_;
    MaterialButton* cancel_;
    QWidget* actions_;
    QWidget* line_ = nullptr;
    QString lineText_;
    Outcome outcome_ = Outcome::Neutral;
    bool dark_ = false;
};
