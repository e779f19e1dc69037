#pragma once

#include <QStackedWidget>

// A stack of pages that asks for the room of the page it shows, where QStackedWidget asks for
// that of its largest page: a page out of sight then never takes room from the one in sight
// in a low window.
class PageStack : public QStackedWidget
{
    Q_OBJECT
public:
    explicit PageStack(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
