#pragma once

#include <QWidget>

// The Material app bar: a coloured band with a leading title block and trailing actions.
class HeaderBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int barHeight = 55;

    HeaderBar(QWidget* title, QWidget* action, QWidget* parent = nullptr);
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor color_;
};
