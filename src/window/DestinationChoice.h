#pragma once

#include <QComboBox>

// The list beside the chosen folder that says where the tree lands: « Automatique » (the folder's
// own destination, found from its volume) or one chosen, for a layout made here and created
// elsewhere. « Vérifier » and the form apply that destination's rules.
class DestinationChoice : public QComboBox
{
    Q_OBJECT
public:
    explicit DestinationChoice(QWidget* parent = nullptr);

    // The word of `--cible`: « auto », « local », « onedrive », « reseau », « fat ».
    QString word() const { return currentData().toString(); }
};
