#pragma once

#include <QCollator>
#include <string>
#include <vector>

// The order in which a file manager shows names: by the user's language, case-insensitive,
// digits by their value ("2" before "10"). Names that compare equal keep a fixed order.
class NaturalOrder
{
public:
    NaturalOrder();

    void sort(std::vector<std::string>& utf8Names) const;
    // Negative when `a` comes first, 0 when the two compare equal.
    int compare(const QString& a, const QString& b) const { return collator_.compare(a, b); }

private:
    QCollator collator_;
};
