#include "ReadingOrder.h"

#include <QAbstractScrollArea>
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

// A scroll area that takes Tab itself leads the focus through what it holds, and stands for
// all of it in the window's order.
bool inTabScope(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p) && takesTab(p))
            return true;
    return false;
}

void scrollIntoView(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            area->ensureWidgetVisible(w);
}

// Where `w` comes in reading order: its place in `window`; inside a scroll area, the area's
// place and then the place within the area's whole content, so that the order does not depend
// on how far the area is scrolled.
std::vector<QPoint> readingPlace(QWidget* w, QWidget* window)
{
    std::vector<QPoint> place;
    QWidget* from = w;
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(p);
        if (area && area->widget() && area->widget()->isAncestorOf(from)) {
            place.insert(place.begin(), from->mapTo(area->widget(), QPoint(0, 0)));
            from = area;
        }
    }
    place.insert(place.begin(), from->mapTo(window, QPoint(0, 0)));
    return place;
}

bool before(const std::vector<QPoint>& a, const std::vector<QPoint>& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](const QPoint& p, const QPoint& q) {
                                            return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x();
                                        });
}

} // namespace

bool focusInReadingOrder(QWidget* window, bool next)
{
    struct Stop {
        std::vector<QPoint> at;
        QWidget* widget;
    };
    std::vector<Stop> stops;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (takesTab(w) && !inTabScope(w, window))
            stops.push_back({readingPlace(w, window), w});
    if (stops.empty())
        return false;
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return before(a.at, b.at); });
    QWidget* focus = QApplication::focusWidget();
    const auto current = std::find_if(stops.begin(), stops.end(), [focus](const Stop& s) {
        return s.widget == focus || s.widget->isAncestorOf(focus);
    });
    const auto count = std::ptrdiff_t(stops.size());
    const std::ptrdiff_t at = current == stops.end() ? (next ? -1 : 0) : current - stops.begin();
    QWidget* target = stops[size_t((at + (next ? 1 : -1) + count) % count)].widget;
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    scrollIntoView(target);
    return true;
}
