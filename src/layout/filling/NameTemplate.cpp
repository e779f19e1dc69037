/*
 * Reads a name into an ordered list of parts: plain text, and tokens in braces. `parse` cuts the
 * name at its braces and gives each content to `tokenOf`, which folds the word before the first
 * separator and picks the kind from it, trying `repeatOf` for ranges and lists. A token that makes
 * no sense becomes an error or unknown part, so reading goes on to the end of the name. `copies`
 * and `bindings` are worked out afterwards from the repeat parts.
 */
#include "NameTemplate.h"

#include "Digits.h"
#include "FrenchDate.h"
#include "layout/base/FoldedText.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace
{

// More values than this in one repeat is a typo (« {1..100000} »), not a layout.
constexpr qint64 maxValues = 10000;

// Written as folding leaves them, because `tokenOf` compares them with a folded head.
const QStringList& keywords()
{
    static const QStringList words = {QStringLiteral("annee"),     QStringLiteral("mois"),
                                      QStringLiteral("jour"),      QStringLiteral("mois nom"),
                                      QStringLiteral("jour nom"),  QStringLiteral("semaine"),
                                      QStringLiteral("trimestre"), QStringLiteral("annee scolaire"),
                                      QStringLiteral("parent"),    QStringLiteral("suivant")};
    return words;
}

bool isKeyword(const QString& folded)
{
    return keywords().contains(folded) || folded == u"date" || folded == u"saisie" ||
           folded == u"choix";
}

NamePart part(NamePart::Kind kind, QString text = {})
{
    NamePart made;
    made.kind = kind;
    made.text = std::move(text);
    return made;
}

// The reason travels in `fallback`, the field that holds the default of an input: check the kind
// before reading it.
NamePart error(QString why)
{
    NamePart made = part(NamePart::Kind::error);
    made.fallback = std::move(why);
    return made;
}

// The first « = » or « : » wins, so later ones belong to the value: « saisie:Client=A:B » gives
// the label « Client » and the default « A:B ».
qsizetype separatorIn(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'=' || text[i] == u':')
            return i;
    return -1;
}

bool startsCapital(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    return !trimmed.isEmpty() && trimmed[0].isUpper();
}

QStringList listItems(QStringView text)
{
    QStringList items;
    // Empty items are kept: « a;;b » gives three. Only a choice removes them afterwards.
    for (const QStringView item : text.split(u';'))
        items << item.trimmed().toString();
    return items;
}

// Months run forward and wrap past December: 9 to 6 is September to June.
std::vector<int> monthsFrom(int first, int last)
{
    // Both ends must lie within 1 to 12, or the loop might never meet `last`; callers check this
    // first. From 9 to 6 it gives ten months, 12 % 12 + 1 leading back to 1. Equal ends give one
    // month.
    std::vector<int> months{first};
    for (int m = first; m != last;) {
        m = m % 12 + 1;
        months.push_back(m);
    }
    return months;
}

// Fills `items` and `months` in the same order, so the text at an index is that of the month at
// the same index.
NamePart monthRepeat(std::vector<int> months, const std::function<QString(int)>& print)
{
    NamePart made = part(NamePart::Kind::repeat);
    for (const int month : months)
        made.items << print(month);
    made.months = std::move(months);
    return made;
}

// « 1..12 », « 01..12 », « janvier..juin », « Photos;Vidéos »: the repeat, an error, or nothing
// when the text is no repeat at all. With `ofMonths`, the values must be months.
std::optional<NamePart> repeatOf(QStringView text, bool ofMonths)
{
    // A semicolon is looked for before the dots, so « 1..3;5 » is a list of two texts, « 1..3 »
    // and « 5 », not a range.
    if (text.contains(u';')) {
        NamePart made = part(NamePart::Kind::repeat);
        made.items = listItems(text);
        if (!ofMonths)
            return made;
        for (const QString& item : made.items) {
            const int month = isShortNumber(item) ? item.toInt() : FrenchDate::monthOfName(item);
            // Also catches a name that is no month, for which `monthOfName` gives 0.
            if (month < 1 || month > 12)
                return error(QStringLiteral("« %1 » n'est pas un mois").arg(item));
            made.months.push_back(month);
        }
        return made;
    }
    const qsizetype dots = text.indexOf(u"..");
    if (dots < 0)
        return std::nullopt;
    const QStringView from = text.left(dots).trimmed();
    const QStringView to = text.mid(dots + 2).trimmed();
    if (isShortNumber(from) && isShortNumber(to)) {
        const int a = from.toInt();
        const int b = to.toInt();
        // A leading zero on either end pads every value to the longer end: « 01..12 » gives « 01
        // », « 02 », and « 1..12 » gives « 1 », « 2 ». A lone « 0 » is no padding.
        const bool padded =
            (from.size() > 1 && from[0] == u'0') || (to.size() > 1 && to[0] == u'0');
        const int width = padded ? int(std::max(from.size(), to.size())) : 0;
        const auto print = [width](int n) {
            return QString::number(n).rightJustified(width, u'0');
        };
        if (ofMonths) {
            if (a < 1 || a > 12 || b < 1 || b > 12)
                return error(QStringLiteral("les mois vont de 1 à 12"));
            return monthRepeat(monthsFrom(a, b), print);
        }
        // The difference is taken in 64 bits so that it cannot overflow. « 1..10000 » differs by
        // 9999 and passes; « 1..10001 » is refused.
        if (std::abs(qint64(b) - a) >= maxValues)
            return error(QStringLiteral("plus de %1 valeurs").arg(maxValues));
        NamePart made = part(NamePart::Kind::repeat);
        // Printing comes before the test for the end, so « 5..5 » gives one value; « 3..1 » counts
        // down.
        for (int n = a;; n += a <= b ? 1 : -1) {
            made.items << print(n);
            if (n == b)
                break;
        }
        return made;
    }
    const int firstMonth = FrenchDate::monthOfName(from);
    const int lastMonth = FrenchDate::monthOfName(to);
    if (firstMonth > 0 && lastMonth > 0) {
        // The first month alone sets the case: « Septembre..juin » capitalises every name.
        const bool capital = startsCapital(from);
        return monthRepeat(monthsFrom(firstMonth, lastMonth), [capital](int month) {
            const QString name = FrenchDate::monthName(month);
            return capital ? FrenchDate::upperFirst(name) : name;
        });
    }
    // After « mois= » dots must mean months; elsewhere they may be ordinary text, and the caller
    // decides what to make of it.
    return ofMonths
               ? std::optional(error(
                     QStringLiteral("« %1 » n'est pas une suite de mois").arg(text.toString())))
               : std::nullopt;
}

// « Libellé=défaut »: the label and what follows its separator, if anything does.
std::pair<QString, std::optional<QString>> labelAndRest(QStringView text)
{
    // « Client » and « Client= » differ here: the first has no rest, the second an empty one. The
    // label is trimmed, the rest is not.
    const qsizetype at = separatorIn(text);
    if (at < 0)
        return {text.trimmed().toString(), std::nullopt};
    return {text.left(at).trimmed().toString(), text.mid(at + 1).toString()};
}

NamePart keywordWithValue(const QString& head, QStringView rest)
{
    if (head == u"date")
        return rest.trimmed().isEmpty() ? error(QStringLiteral("format de date vide"))
                                        : part(NamePart::Kind::dateFormat, rest.toString());
    if (head == u"suivant") {
        NamePart made = part(NamePart::Kind::next);
        // The number of zeros is the width: « 000 » gives 3. A space among them makes the token an
        // error, as nothing is trimmed.
        made.width = int(rest.size());
        return !rest.isEmpty() && rest.count(u'0') == rest.size()
                   ? made
                   : error(QStringLiteral("« suivant » attend des zéros, comme {suivant=000}"));
    }
    auto [label, more] = labelAndRest(rest);
    if (label.isEmpty())
        return error(QStringLiteral("libellé vide"));
    const QString key = FoldedText::fold(label);
    if (head == u"saisie") {
        NamePart made = part(NamePart::Kind::input, label);
        made.key = key;
        made.fallback = more.value_or(QString());
        return made;
    }
    NamePart made = part(NamePart::Kind::choice, label);
    made.key = key;
    if (more)
        made.items = listItems(*more);
    // « Photo;;Vidéo; » keeps two items. Form fields take the first item as default, so a choice
    // with none must end as an error.
    made.items.removeAll(QString());
    if (made.items.isEmpty())
        return error(QStringLiteral("aucun choix après « %1 »").arg(label));
    return made;
}

NamePart tokenOf(QStringView content)
{
    const qsizetype at = separatorIn(content);
    const QStringView headText = at < 0 ? content : content.left(at);
    const QString head = FoldedText::fold(headText);
    // Read from the head as written, since folding loses the case.
    const bool capital = startsCapital(headText);
    NamePart made;
    if (at >= 0) {
        const QStringView rest = content.mid(at + 1);
        if (head == u"date" || head == u"saisie" || head == u"choix" || head == u"suivant") {
            made = keywordWithValue(head, rest);
        } else if (auto repeat = repeatOf(rest, head == u"mois")) {
            made = std::move(*repeat);
            if (made.kind == NamePart::Kind::repeat)
                made.binding = head;
        } else {
            made = isKeyword(head) ? error(QStringLiteral("valeur inattendue"))
                                   : part(NamePart::Kind::unknown);
        }
    } else if (head == u"date" || head == u"saisie" || head == u"choix") {
        made = error(QStringLiteral("« %1 » attend une valeur après « = »").arg(head));
    } else if (auto repeat = repeatOf(content, false)) {
        // A repeat without a head, as « {1..12} », has no binding.
        made = std::move(*repeat);
    } else if (head == u"suivant") {
        made = part(NamePart::Kind::next);
    } else if (keywords().contains(head)) {
        made = part(NamePart::Kind::variable, head);
    } else if (!head.isEmpty()) {
        made = part(NamePart::Kind::reference, head);
    } else {
        made = part(NamePart::Kind::unknown);
    }
    // Set last, because the branches above replace `made` as a whole.
    made.capital = capital;
    return made;
}

} // namespace

// One pass over the bytes: find_first_of would search its set once for every byte.
bool NameTemplate::isPlain(std::string_view utf8Name)
{
    // Safe on bytes: in UTF-8 the bytes of a multi-byte character are never those of a brace.
    return std::none_of(utf8Name.begin(), utf8Name.end(),
                        [](char c) { return c == '{' || c == '}'; });
}

bool NameTemplate::isPlain(QStringView name)
{
    return !name.contains(u'{') && !name.contains(u'}');
}

NameTemplate NameTemplate::parse(QStringView name)
{
    NameTemplate parsed;
    QString text;
    const auto flushText = [&] {
        // The exchange empties `text` for the next stretch; no empty text part is ever stored.
        if (!text.isEmpty())
            parsed.parts_.push_back(part(NamePart::Kind::text, std::exchange(text, {})));
    };
    for (qsizetype i = 0; i < name.size();) {
        const QChar c = name[i];
        // Doubled braces are looked at before tokens: « {{ » gives one « { » as text, and «
        // {{{jour} » gives « { » followed by the token « {jour} ».
        const bool doubled = i + 1 < name.size() && name[i + 1] == c;
        if ((c == u'{' || c == u'}') && doubled) {
            text += c;
            i += 2;
            continue;
        }
        // A single « } » outside a token is ordinary text.
        if (c != u'{') {
            text += c;
            ++i;
            continue;
        }
        flushText();
        const qsizetype close = name.indexOf(u'}', i + 1);
        // A brace never closed takes the rest of the name as one unknown token.
        const qsizetype end = close < 0 ? name.size() : close + 1;
        NamePart token =
            close < 0 ? part(NamePart::Kind::unknown) : tokenOf(name.mid(i + 1, close - i - 1));
        token.token = name.mid(i, end - i).toString();
        token.start = i;
        parsed.parts_.push_back(std::move(token));
        i = end;
    }
    flushText();
    return parsed;
}

bool NameTemplate::hasTokens() const
{
    // A name with only doubled braces gives one text part, hence false here although `isPlain` is
    // false for it too.
    return parts_.size() > 1 || (parts_.size() == 1 && parts_[0].kind != NamePart::Kind::text);
}

qsizetype NameTemplate::copies() const
{
    qsizetype copies = 1;
    for (const NamePart& part : parts_)
        if (part.kind == NamePart::Kind::repeat) {
            if (part.items.isEmpty())
                return 0;
            // Dividing before multiplying keeps the product from overflowing: the result stops at
            // `manyCopies`. Twelve months by three items give 36.
            if (copies > manyCopies / part.items.size())
                return manyCopies;
            copies *= part.items.size();
        }
    return copies;
}

QString NameTemplate::copiesText() const
{
    const qsizetype n = copies();
    // The cap may stand for a larger number, hence « ou plus ».
    return n == manyCopies ? QString::number(n) + QStringLiteral(" ou plus") : QString::number(n);
}

QStringList NameTemplate::bindings() const
{
    QStringList names;
    for (const NamePart& part : parts_)
        if (part.kind == NamePart::Kind::repeat && !part.binding.isEmpty())
            names << part.binding;
    return names;
}
