/*
 * Fills the list with five destinations, each carrying as item data the word that word() returns;
 * the first one added, « auto », is current until the user picks another.
 */
#include "DestinationChoice.h"

DestinationChoice::DestinationChoice(QWidget* parent) : QComboBox(parent)
{
    addItem(QStringLiteral("Automatique"), QStringLiteral("auto"));
    addItem(QStringLiteral("Disque local"), QStringLiteral("local"));
    addItem(QStringLiteral("OneDrive ou SharePoint"), QStringLiteral("onedrive"));
    addItem(QStringLiteral("Partage réseau"), QStringLiteral("reseau"));
    addItem(QStringLiteral("Clé USB (FAT32 ou exFAT)"), QStringLiteral("fat"));
    setAccessibleName(QStringLiteral("Destination"));
    setToolTip(QStringLiteral("Destination"));
}
