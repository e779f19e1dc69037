#pragma once

#include <QString>
#include <QStringList>

// What the system says of the volume that holds a folder (or, for a folder yet to be made, the
// nearest folder above it that exists).
struct VolumeFacts {
    enum class Drive { Fixed, Removable, Remote };

    QString fileSystem; // « NTFS », « exFAT », « vfat », « cifs »; empty: unknown
    Drive drive = Drive::Fixed;
    QString share;          // « \\serveur\dossiers » for a folder on a network share
    bool cloudFile = false; // the folder is a cloud file's placeholder (pinned or not)
    // The folders that OneDrive synchronises on this computer (%OneDriveCommercial%,
    // %OneDriveConsumer%, %OneDrive%), and the user's profile, under which SharePoint
    // libraries are synchronised in a folder named after the organisation.
    QString oneDriveCommercial;
    QString oneDriveConsumer;
    QString oneDrive;
    QString profile;

    // The facts of Linux's statfs() f_type: « vfat », « exfat », « ntfs3 », « cifs »,
    // « smb2 », « nfs », « fuse », and the common local ones.
    static VolumeFacts ofLinuxType(quint64 type);
};

// The seam between the check and the system's volumes, so that a test can say what a folder
// lies on.
class VolumeProbe
{
public:
    virtual ~VolumeProbe() = default;
    virtual VolumeFacts factsOf(const QString& folder) const = 0;

    // statfs() on Linux; GetVolumeInformationW(), GetDriveTypeW(), the OneDrive folders and
    // the cloud attributes on Windows.
    static const VolumeProbe& system();

protected:
    // The folder itself, or the nearest folder above it that exists: the volume it will be on.
    static QString nearestExisting(const QString& folder);
};
