#include "ReadingOrder.h"

#include <QApplication>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>

namespace
{

bool takesTab(const QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible() &&
           w->isEnabled();
}

void scrollIntoView(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            area->ensureWidgetVisible(w);
}

} // namespace

bool focusInReadingOrder(QWidget* window, bool next)
{
    struct Stop {
        QPoint at;
        QWidget* widget;
    };
    std::vector<Stop> stops;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (takesTab(w))
            stops.push_back({w->mapTo(window, QPoint(0, 0)), w});
    if (stops.empty())
        return false;
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
        return a.at.y() != b.at.y() ? a.at.y() < b.at.y() : a.at.x() < b.at.x();
    });
    const auto current = std::find_if(stops.begin(), stops.end(), [](const Stop& s) {
        return s.widget == QApplication::focusWidget();
    });
    const auto count = std::ptrdiff_t(stops.size());
    const std::ptrdiff_t at = current == stops.end() ? (next ? -1 : 0) : current - stops.begin();
    QWidget* target = stops[size_t((at + (next ? 1 : -1) + count) % count)].widget;
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    scrollIntoView(target);
    return true;
}
