#pragma once

#include <QAbstractButton>

// The base of the buttons that paint themselves: reached with Tab or a click, repainted when
// the pointer comes and goes, and pressed by Enter and Return as well as by Space.
class PressableButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit PressableButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
};
