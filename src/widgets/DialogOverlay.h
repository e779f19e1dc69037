#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractButton;

// A modal Material dialog inside a window: a scrim dims the whole window and takes every
// click, and a panel in its centre shows a title, the content and the buttons at its lower
// right. Tab stays inside the panel. A click on the scrim or Escape emits dismissed(); Enter
// presses the default button while it is enabled, as in a QDialog. A dialog ends once, through
// closeOnce(), whatever arrives together (a click, Enter, Escape).
class DialogOverlay : public QWidget
{
    Q_OBJECT
public:
    DialogOverlay(QWidget* window, const QString& title, QWidget* content,
                  const QList<QAbstractButton*>& buttons);

    QWidget* panel() const { return panel_; }
    // The panel is as wide as the window allows, up to 560 pixels unless a dialog of tables asks
    // for more.
    void setMaximumPanelWidth(int pixels);
    void open();
    // Gives the keyboard to the dialog's first field (a text field, a list, a date), its text
    // selected, as a dialog that asks for values opens; a dialog without one keeps it as open()
    // left it.
    void focusFirstField();
    void close();
    void setDefaultButton(QAbstractButton* button);

signals:
    void dismissed();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent*) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closes the dialog the first time only: true when this call closed it, so that what ends
    // the dialog runs once.
    bool closeOnce();

private:
    void placePanel();

    QWidget* panel_;
    int maxPanelWidth_ = 560;
    QPointer<QWidget> focusBefore_;
    QPointer<QAbstractButton> defaultButton_;
    bool closed_ = false;
};
