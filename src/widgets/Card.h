#pragma once

#include <QWidget>

// A Material card: a rounded surface with a soft shadow under it. Its content goes in its
// layout; the card keeps 2 px around it for the shadow.
class Card : public QWidget
{
    Q_OBJECT
public:
    explicit Card(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};
