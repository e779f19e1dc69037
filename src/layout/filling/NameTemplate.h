#pragma once

#include <QString>
#include <QStringList>
#include <limits>
#include <string_view>
#include <vector>

// One piece of a name as written: plain text, or a token between braces.
struct NamePart {
    enum class Kind {
        text,       // `text` as it is (braces of "{{" and "}}" already single)
        variable,   // a keyword: `text` folded (« mois nom »)
        reference,  // a name a repeat above may bind (« {n} »): `text` folded
        dateFormat, // `text` the format (« AAAA-MM-JJ »)
        input,      // `text` the label, `fallback` the default
        choice,     // `text` the label, `items` the choices, the first the default
        next,       // one more than the highest number on the disk; `width` digits at least
        repeat,     // one copy of the item per value of `items`, bound to `binding` if any
        unknown,    // not a variable: kept as written, and flagged
        error,      // a keyword used wrongly: `fallback` says why
    };

    Kind kind = Kind::text;
    QString text;
    QString fallback;
    QStringList items;
    // A repeat over months: the month (1–12) of each value.
    std::vector<int> months;
    QString binding;
    // An input's or a choice's label, folded: the key of its value.
    QString key;
    int width = 0;
    // The keyword was written with a capital (« {Mois nom} »): so is the value's first letter.
    bool capital = false;
    // The token as written, braces included, and where it stands in the name.
    QString token;
    qsizetype start = 0;
};

// A name split into text and tokens, the way filling it in and showing it both read it.
// A name is written once and read the same everywhere: « {Annee} » is « {année} », « = » and
// « : » separate alike (« : » cannot stand in a Windows name, « = » can, so a folder that carries
// tokens can exist on the disk). Braces that hold no variable, and a brace left open, are kept as
// written, as they always were.
class NameTemplate
{
public:
    // Names without a brace, almost all of them, are told apart without parsing.
    static bool isPlain(std::string_view utf8Name);
    static bool isPlain(QStringView name);
    static NameTemplate parse(QStringView name);

    const std::vector<NamePart>& parts() const { return parts_; }
    bool hasTokens() const;
    // The copies a name stands for: the product of its repeats' values, 1 without a repeat.
    // Sixty-three repeats of two values already pass what a qsizetype holds: the product stops
    // at manyCopies.
    qsizetype copies() const;
    // The copies in digits, « 9223372036854775807 ou plus » when the product stopped.
    QString copiesText() const;
    static constexpr qsizetype manyCopies = std::numeric_limits<qsizetype>::max();
    // What the name binds for the names below it, in order.
    QStringList bindings() const;

private:
    std::vector<NamePart> parts_;
};
