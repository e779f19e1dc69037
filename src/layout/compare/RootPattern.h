#pragma once

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QStringView>
#include <optional>

// A root's name as written, read as the names of the folders it has made: in « each subfolder »
// mode a subfolder of the chosen folder is compared with the root whose pattern its name
// matches. « {saisie=Nom} » and « {choix=Type=A;B} » take their value from the name (« Client
// {saisie=Nom} » matches « Client Dupont », Nom being « Dupont »); the date, keywords, repeats
// and « {suivant} » match any text, since the folder may have been made another day or with
// another number; the rest must be there as written, case aside.
class RootPattern
{
public:
    explicit RootPattern(QStringView rootName);

    // The values the name gives, by folded label (as FillValues keeps them), when it matches.
    std::optional<QHash<QString, QString>> match(const QString& name) const;
    // The folded labels that a matching name gives a value to.
    const QStringList& keys() const { return keys_; }

private:
    QRegularExpression expression_;
    QStringList keys_; // the label of each capture, in order
};
