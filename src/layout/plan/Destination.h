#pragma once

#include <QString>
#include <optional>

class VolumeProbe;

enum class DestinationKind {
    Local,    // a disk of this computer: nothing beyond the usual check
    OneDrive, // a folder that OneDrive or SharePoint synchronises
    Network,  // a network share (a NAS, a Windows server)
    Fat,      // a USB key in FAT32 or exFAT
};

// Where a tree lands, which decides the rules that « Vérifier » applies beyond the disk's own:
// found from the chosen folder (detect) or chosen by the user (chosen), for a layout made here
// and created elsewhere.
struct Destination {
    DestinationKind kind = DestinationKind::Local;
    QString fileSystem; // as the system names it (« NTFS », « exFAT », « cifs »); empty: unknown
    QString detail;     // « Entreprise », « \\serveur\dossiers »; empty: unknown
    // The folder that the sync or the share starts from, when known: OneDrive counts a path's
    // length from there.
    QString root;
    bool synced = false; // found synchronised by OneDrive, not only chosen

    // The destination of a folder, from what the system says of its volume.
    static Destination detect(const QString& folder, const VolumeProbe& probe);
    // `--cible`'s words: « auto », « local », « onedrive », « reseau », « fat »; nullopt for
    // « auto » (found from the folder), and for an unknown word (see isChoiceWord).
    static std::optional<Destination> chosen(const QString& word);
    static bool isChoiceWord(const QString& word);
    // The choice, or the folder's own destination for « auto ».
    static Destination resolve(const QString& word, const QString& folder,
                               const VolumeProbe& probe);

    // « Destination : OneDrive — Entreprise (synchronisé) », « Destination : clé USB (exFAT) »
    QString line() const;
    // The destination's word in a summary: « OneDrive », « le partage réseau », « la clé USB »;
    // empty for a local disk, whose rules are the check's own.
    QString word() const;
};
