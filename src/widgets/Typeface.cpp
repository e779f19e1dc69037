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
#ifdef Q_OS_WIN
    // Light hinting keeps the designed advances: glyphs sit evenly, as FreeType draws them on
    // Linux. Full hinting rounds each advance to whole pixels (« Réper toire »).
    f.setHintingPreference(QFont::PreferVerticalHinting);
#endif
    return f;
}

void chooseFontEngine()
{
#ifdef Q_OS_WIN
    // Windows' own engine (GDI) hints every advance to whole pixels and, for a family of one
    // face such as "Roboto Medium", draws the Medium weight no heavier than Regular; its
    // DirectWrite path breaks the spacing around ligatures under wine. The FreeType engine,
    // bundled with Qt, draws Roboto here exactly as on Linux.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
}

} // namespace Typeface
