#pragma once

#include <QFont>

// Roboto, the Material type face, compiled into the resources so that the window looks the same
// on every system; characters it lacks (other scripts, emoji) come from the system's fonts.
namespace Typeface
{

// Regular below QFont::Medium, Medium from it on: the two faces the window uses.
QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);

// Chooses the font engine that spaces the type face as designed. Call it before the
// QApplication is made; a platform named in QT_QPA_PLATFORM or by -platform is left as it is.
void chooseFontEngine();

} // namespace Typeface
