#include "Icons.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>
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

QIcon icon(Glyph glyph, const QColor& color, int pixelSize)
{
    QPixmap picture(pixelSize * 2, pixelSize * 2);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setFont(font(pixelSize));
    p.setPen(color);
    p.drawText(QRect(0, 0, pixelSize, pixelSize), Qt::AlignCenter, text(glyph));
    return QIcon(picture);
}

} // namespace Icons
