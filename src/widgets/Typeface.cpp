#include "Typeface.h"

#include <QFontDatabase>
#include <QStringList>

namespace Typeface
{

namespace
{

QString load(const QString& file)
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/assets/") + file);
    return QFontDatabase::applicationFontFamilies(id).value(0);
}

} // namespace

QFont font(int pixelSize, QFont::Weight weight)
{
    // Roboto names its Medium face as a family of its own, "Roboto Medium", for Windows' font
    // engine, which tells the faces of one family apart by bold and italic only.
    static const QString regular = load(QStringLiteral("Roboto-Quimbel-Regular.ttf"));
    static const QString medium = load(QStringLiteral("Roboto-Quimbel-Medium.ttf"));
    QFont f(weight >= QFont::Medium ? medium : regular);
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

} // namespace Typeface
