#pragma once

#include <QDate>
#include <QString>

// The parts of a date as French folder names write them: « 2027 », « 08 », « août »,
// « mercredi », week « 31 » (ISO 8601), « T3 », school year « 2027-2028 ».
namespace FrenchDate
{
// Lower case, in full: « janvier » for 1 ... « décembre » for 12.
QString monthName(int month);
// Lower case, in full: « lundi » for 1 ... « dimanche » for 7.
QString dayName(int dayOfWeek);
// The month (1–12) of a French month name, folded (« aout », « Août »); 0 for anything else.
int monthOfName(QStringView name);
// On four digits at least: « 0001 » for year 1.
QString year(const QDate& date);
// The ISO 8601 week on two digits; 1 January may belong to the last week of the year before.
QString week(const QDate& date);
QString quarter(const QDate& date);
// A school year starts on 1 September.
QString schoolYear(const QDate& date);
// AAAA, AA, MM, MMMM (month name), JJ, JJJJ (day name), in either case; anything else is kept.
QString format(const QDate& date, QStringView pattern);
// « 4 août 2027 »
QString longDate(const QDate& date);
QString upperFirst(QString text);
} // namespace FrenchDate
