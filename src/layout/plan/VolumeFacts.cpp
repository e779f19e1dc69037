/*
 * Turns a Linux file system number into a name and a kind of drive, and finds the folder to ask
 * about when the one wanted is not made yet.
 */
#include "VolumeProbe.h"

#include <QFileInfo>

VolumeFacts VolumeFacts::ofLinuxType(quint64 type)
{
    using Drive = VolumeFacts::Drive;
    static const struct {
        quint64 type;
        const char* name;
        Drive drive;
    } known[] = {
        {0x4d44, "FAT", Drive::Removable},
        {0x2011BAB0, "exFAT", Drive::Removable},
        {0x5346544e, "NTFS", Drive::Fixed},
        {0x7366746e, "NTFS", Drive::Fixed}, // ntfs3
        {0xFF534D42, "cifs", Drive::Remote},
        {0xFE534D42, "smb2", Drive::Remote},
        {0x517B, "smb", Drive::Remote},
        {0x6969, "nfs", Drive::Remote},
        // sshfs, rclone, gvfs' shares: a FUSE volume is mostly another computer's.
        {0x65735546, "fuse", Drive::Remote},
        {0xEF53, "ext4", Drive::Fixed},
        {0x01021994, "tmpfs", Drive::Fixed},
        {0x9123683E, "btrfs", Drive::Fixed},
        {0x58465342, "xfs", Drive::Fixed},
        {0x794c7630, "overlay", Drive::Fixed},
    };
    // A type that is not in the table keeps the defaults: an empty name and a fixed drive.
    VolumeFacts facts;
    for (const auto& fileSystem : known) {
        if (fileSystem.type == type) {
            facts.fileSystem = QString::fromLatin1(fileSystem.name);
            facts.drive = fileSystem.drive;
        }
    }
    return facts;
}

QString VolumeProbe::nearestExisting(const QString& folder)
{
    QFileInfo info(folder);
    // Climbs one parent at a time: for /mnt/a/b with only /mnt on the disk, it tries b, then a,
    // and stops at /mnt. The last two tests end the climb where a path has no parent left, even if
    // that root does not exist.
    while (!info.exists() && !info.isRoot() && info.absolutePath() != info.absoluteFilePath())
        info.setFile(info.absolutePath());
    return info.absoluteFilePath();
}
