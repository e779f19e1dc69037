#pragma once

#include <QString>
#include <QStringView>

// The lines of a decoded listing, one at a time and numbered from 1 as an editor numbers them,
// and the refusal that names one of them. A line ends at "\n"; a "\r" just before it belongs to
// the line end (CRLF). Lines are views into the text, so a listing is never held twice.
class ListingLines
{
public:
    explicit ListingLines(QStringView text) : rest_(text) {}

    // The next line, or false once the text is used up.
    bool next(QStringView& line);
    // The number of the line that next() gave last.
    int number() const { return number_; }

    [[noreturn]] static void refuse(int line, const QString& what);
    // A name as a message shows it: between « », cut short when it would flood the message.
    static QString quoted(QStringView name);

private:
    QStringView rest_;
    int number_ = 0;
    bool done_ = false;
};
