#include "SiblingNames.h"

#include <algorithm>
#include <numeric>

namespace
{

using Order = std::vector<qsizetype>;

// Names equal but for case, sorted here by their exact text so that repeats sit side by side:
// a folder of many equal names costs no more than any other.
void markGroup(const QStringList& names, Order::iterator first, Order::iterator last,
               std::vector<PlanWarnings>& warnings)
{
    if (last - first < 2)
        return;
    std::sort(first, last, [&names](qsizetype a, qsizetype b) { return names[a] < names[b]; });
    const bool spelledTwoWays = names[*first] != names[*(last - 1)];
    for (auto it = first; it != last; ++it) {
        const bool repeated = (it != first && names[*(it - 1)] == names[*it]) ||
                              (it + 1 != last && names[*(it + 1)] == names[*it]);
        if (repeated)
            warnings[std::size_t(*it)] |= PlanWarning::Duplicate;
        if (spelledTwoWays)
            warnings[std::size_t(*it)] |= PlanWarning::CaseCollision;
    }
}

} // namespace

// Sorted without regard to case, names that collide end up side by side: no copies of the
// names and no hashing, which matters when this runs once for every folder of a large tree.
std::vector<PlanWarnings> siblingWarnings(const QStringList& names)
{
    std::vector<PlanWarnings> warnings(std::size_t(names.size()));
    Order order(std::size_t(names.size()));
    std::iota(order.begin(), order.end(), 0);
    const auto before = [&names](qsizetype a, qsizetype b) {
        return names[a].compare(names[b], Qt::CaseInsensitive) < 0;
    };
    std::sort(order.begin(), order.end(), before);
    for (auto first = order.begin(); first != order.end();) {
        const auto last =
            std::find_if(first + 1, order.end(), [&](qsizetype i) { return before(*first, i); });
        markGroup(names, first, last, warnings);
        first = last;
    }
    return warnings;
}
