#pragma once

#include <QStringView>
#include <optional>

// An answer to a question written as text, the same words wherever one is read (a cell of a
// table, `--valeur` on the console): « oui », « x », « 1 », « vrai » say yes; « non », « 0 »,
// « faux » say no, in any case and with or without accents. An empty text is no answer: what
// it means is for the caller to say.
namespace YesNo
{
std::optional<bool> parse(QStringView text);
}
