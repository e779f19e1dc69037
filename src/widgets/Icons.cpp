#include "Icons.h"

#include <QFontDatabase>
#include <QStringList>

namespace Icons
{

QFont font(int pixelSize)
{
    static const QString family = [] {
        const int id =
            QFontDatabase::addApplicationFont(QStringLiteral(":/assets/MaterialIcons-Quimbel.ttf"));
        return QFontDatabase::applicationFontFamilies(id).value(0);
    }();
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

} // namespace Icons
