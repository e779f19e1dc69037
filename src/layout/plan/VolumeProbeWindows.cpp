/*
 * Gathers what Windows says of the volume a folder lies on. factsOf() climbs to a folder that
 * exists, reads the volume through its root, then adds the folder's own attributes and the
 * environment's OneDrive and profile folders. A question that fails leaves its fields at their
 * defaults, so the facts may be only partly filled.
 */
#include "VolumeProbe.h"

#include <QDir>
#include <windows.h>

namespace
{

// A cloud file's placeholder: its data comes from the cloud when read, or is kept pinned here.
constexpr DWORD recallOnDataAccess = 0x00400000;
constexpr DWORD pinned = 0x00080000;
constexpr DWORD unpinned = 0x00100000;

VolumeFacts::Drive driveOf(const wchar_t* root)
{
    switch (GetDriveTypeW(root)) {
    case DRIVE_REMOTE:
        return VolumeFacts::Drive::Remote;
    case DRIVE_REMOVABLE:
        return VolumeFacts::Drive::Removable;
    // Optical drives, RAM disks and roots that Windows cannot identify all count as fixed.
    default:
        return VolumeFacts::Drive::Fixed;
    }
}

void readVolume(const std::wstring& path, VolumeFacts& facts)
{
    wchar_t root[MAX_PATH + 1] = {};
    // The questions below take the volume's root and not the folder: C:\Users\x gives C:\.
    if (!GetVolumePathNameW(path.c_str(), root, MAX_PATH + 1))
        return;
    wchar_t fileSystem[MAX_PATH + 1] = {};
    if (GetVolumeInformationW(root, nullptr, 0, nullptr, nullptr, nullptr, fileSystem,
                              MAX_PATH + 1))
        facts.fileSystem = QString::fromWCharArray(fileSystem);
    facts.drive = driveOf(root);
    if (facts.drive == VolumeFacts::Drive::Remote) {
        facts.share = QString::fromWCharArray(root);
        if (facts.share.endsWith(u'\\') && facts.share.size() > 3)
            facts.share.chop(1);
    }
}

class SystemProbe : public VolumeProbe
{
public:
    VolumeFacts factsOf(const QString& folder) const override
    {
        VolumeFacts facts;
        const std::wstring path = QDir::toNativeSeparators(nearestExisting(folder)).toStdWString();
        readVolume(path, facts);
        const DWORD attributes = GetFileAttributesW(path.c_str());
        // INVALID_FILE_ATTRIBUTES has all its bits set, so without the first test a failed call
        // would pass for a cloud file.
        facts.cloudFile = attributes != INVALID_FILE_ATTRIBUTES &&
                          (attributes & (recallOnDataAccess | pinned | unpinned)) != 0;
        facts.oneDriveCommercial = qEnvironmentVariable("OneDriveCommercial");
        facts.oneDriveConsumer = qEnvironmentVariable("OneDriveConsumer");
        facts.oneDrive = qEnvironmentVariable("OneDrive");
        facts.profile = qEnvironmentVariable("USERPROFILE");
        return facts;
    }
};

} // namespace

const VolumeProbe& VolumeProbe::system()
{
    static const SystemProbe probe;
    return probe;
}
