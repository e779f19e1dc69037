#pragma once

#include <QWidget>

// Where a dragged item would land, relative to the item under the pointer.
enum class DropSpot { Before, Into, After };

// Shows that place over the items: a line along the top or bottom of an item, or a frame
// around the folder the item would go into. It lets the mouse through.
class DropIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit DropIndicator(QWidget* parent);

    void showAt(QWidget* target, DropSpot spot);
    DropSpot spot() const { return spot_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    DropSpot spot_ = DropSpot::Into;
};
