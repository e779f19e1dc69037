/*
 * Turns a `QDate` into the French words and digits used in names, and a month's name back into its
 * number. The functions keep no state beyond constant name tables, built at first use.
 */
#include "FrenchDate.h"

#include "layout/base/FoldedText.h"

#include <array>

namespace FrenchDate
{

namespace
{

const std::array<QString, 12>& monthNames()
{
    static const std::array<QString, 12> names = {
        QStringLiteral("janvier"), QStringLiteral("février"),  QStringLiteral("mars"),
        QStringLiteral("avril"),   QStringLiteral("mai"),      QStringLiteral("juin"),
        QStringLiteral("juillet"), QStringLiteral("août"),     QStringLiteral("septembre"),
        QStringLiteral("octobre"), QStringLiteral("novembre"), QStringLiteral("décembre")};
    return names;
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

// How many times `letter` repeats at `at`, at most 4.
qsizetype runOf(QStringView pattern, qsizetype at, char16_t letter)
{
    qsizetype n = 0;
    while (n < 4 && at + n < pattern.size() && pattern[at + n].toUpper() == QChar(letter))
        ++n;
    return n;
}

} // namespace

QString monthName(int month)
{
    // Any number outside 1 to 12 gives an empty string, not a read past the table.
    return month >= 1 && month <= 12 ? monthNames()[std::size_t(month - 1)] : QString();
}

QString dayName(int dayOfWeek)
{
    static const std::array<QString, 7> names = {
        QStringLiteral("lundi"),   QStringLiteral("mardi"),    QStringLiteral("mercredi"),
        QStringLiteral("jeudi"),   QStringLiteral("vendredi"), QStringLiteral("samedi"),
        QStringLiteral("dimanche")};
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? names[std::size_t(dayOfWeek - 1)] : QString();
}

int monthOfName(QStringView name)
{
    const QString folded = FoldedText::fold(name);
    // Both sides are folded, so « aout » finds « août » although the table keeps its accents.
    for (std::size_t i = 0; i < monthNames().size(); ++i)
        if (FoldedText::fold(monthNames()[i]) == folded)
            return int(i) + 1;
    return 0;
}

QString year(const QDate& date)
{
    // The padding only lengthens: a year of five digits stays whole.
    return QString::number(date.year()).rightJustified(4, u'0');
}

QString week(const QDate& date)
{
    return twoDigits(date.weekNumber());
}

QString quarter(const QDate& date)
{
    // Integer division groups the months by three: August gives (8 - 1) / 3 + 1 = 3, so « T3 ».
    return QStringLiteral("T") + QString::number((date.month() - 1) / 3 + 1);
}

QString schoolYear(const QDate& date)
{
    // 31 August 2027 still gives « 2026-2027 », the next day « 2027-2028 ».
    const int start = date.month() >= 9 ? date.year() : date.year() - 1;
    return QString::number(start) + u'-' + QString::number(start + 1);
}

QString format(const QDate& date, QStringView pattern)
{
    QString out;
    for (qsizetype at = 0; at < pattern.size();) {
        // At most one of the three runs is above zero, since the letters differ.
        const qsizetype years = runOf(pattern, at, u'A');
        const qsizetype months = runOf(pattern, at, u'M');
        const qsizetype days = runOf(pattern, at, u'J');
        if (years == 4 || years == 2) {
            out += years == 4 ? year(date) : twoDigits(date.year() % 100);
            at += years;
        } else if (months == 4 || months == 2) {
            out += months == 4 ? monthName(date.month()) : twoDigits(date.month());
            at += months;
        } else if (days == 4 || days == 2) {
            out += days == 4 ? dayName(date.dayOfWeek()) : twoDigits(date.day());
            at += days;
        } else {
            // A run of one or three letters matches nothing, so one letter is copied and the rest
            // read again: in August « MMM » gives « M08 ». As runs stop at four, « AAAAA » gives
            // the year, then « A ».
            out += pattern[at++];
        }
    }
    return out;
}

QString longDate(const QDate& date)
{
    // The day takes no leading zero here, unlike « JJ » in `format`.
    return QString::number(date.day()) + u' ' + monthName(date.month()) + u' ' +
           QString::number(date.year());
}

QString upperFirst(QString text)
{
    // An empty text has no first character to write to.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace FrenchDate
