/*
 * On Linux, asks statfs() about the nearest existing folder and has the type number translated; on
 * other systems, gives the default facts.
 */
#include "VolumeProbe.h"

#include <QFile>

#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#endif

namespace
{

// Linux says a volume's kind by statfs()'s f_type alone.
class SystemProbe : public VolumeProbe
{
public:
    VolumeFacts factsOf(const QString& folder) const override
    {
#ifdef Q_OS_LINUX
        // The word struct is required, since statfs is also the name of the function.
        struct statfs volume {
        };
        if (statfs(QFile::encodeName(nearestExisting(folder)).constData(), &volume) == 0)
            return VolumeFacts::ofLinuxType(quint64(volume.f_type));
#else
        Q_UNUSED(folder);
#endif
        // A failed statfs() ends here too, with an empty file system name.
        return {};
    }
};

} // namespace

const VolumeProbe& VolumeProbe::system()
{
    static const SystemProbe probe;
    return probe;
}
