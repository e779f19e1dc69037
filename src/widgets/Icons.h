#pragma once

#include <QChar>
#include <QFont>

// Glyphs of the Material icon font compiled into the resources.
enum class Glyph : char16_t {
    Add = 0xE145,
    Delete = 0xE872,
    Description = 0xE873,
    Edit = 0xE3C9,
    ExpandMore = 0xE5CF,
    Folder = 0xE2C7,
    FolderOpen = 0xE2C8,
    CreateNewFolder = 0xE2CC,
    LightMode = 0xE518,
    DarkMode = 0xE51C,
};

namespace Icons
{
// The icon font at the given pixel size; the font file is registered on first use.
QFont font(int pixelSize);
inline QString text(Glyph glyph)
{
    return QString(QChar(static_cast<char16_t>(glyph)));
}
} // namespace Icons
