#include "WindowSize.h"

#include <algorithm>

namespace WindowSize
{

QRect first(const QRect& available)
{
    const QSize room(available.width() * 9 / 10, available.height() * 9 / 10 - titleBar);
    const QSize size = preferred.boundedTo(room).expandedTo(minimum);
    QRect frame(QPoint(), size + QSize(0, titleBar));
    frame.moveCenter(available.center());
    // Taller than the screen's room: the title bar stays in reach, to move the window by.
    frame.moveTop(std::max(frame.top(), available.top()));
    return frame.adjusted(0, titleBar, 0, 0);
}

} // namespace WindowSize
