#pragma once

#include "PressableButton.h"

// Text that acts as a link, set in running text: the palette's link colour, underlined, with
// the focus ring round it. It is a button, so Tab reaches it, Enter and Space press it, and
// screen readers hear its text as its name.
class LinkButton : public PressableButton
{
    Q_OBJECT
public:
    // Room for the focus ring on every side of the text.
    static constexpr int ringRoom = 3;

    explicit LinkButton(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};
