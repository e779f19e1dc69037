/*
 * Folds the text once, then compares it with the yes words and the no words; a text in neither
 * list gives no value.
 */
#include "YesNo.h"

#include "FoldedText.h"

namespace YesNo
{

std::optional<bool> parse(QStringView text)
{
    const QString folded = FoldedText::fold(text);
    for (const char16_t* yes : {u"oui", u"x", u"1", u"vrai"})
        if (folded == QStringView(yes))
            return true;
    for (const char16_t* no : {u"non", u"0", u"faux"})
        if (folded == QStringView(no))
            return false;
    return std::nullopt;
}

} // namespace YesNo
