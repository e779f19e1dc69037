#pragma once

#include <QDate>
#include <QHash>
#include <QString>

// What a run fills the names of a layout with: its date, taken once, the values given for
// labels and the answers to questions, both by folded label (FoldedText), and the chosen
// directory that roots' « {parent} » and « {suivant} » look at.
struct FillValues {
    QDate date = QDate::currentDate();
    QHash<QString, QString> values;
    // A question without an answer is answered yes: the folder is made, as it always was.
    QHash<QString, bool> answers;
    QString chosenDirectory;
};
