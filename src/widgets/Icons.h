#pragma once

#include <QChar>
#include <QFont>
#include <QIcon>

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
    CheckCircle = 0xE86C,
    Error = 0xE000,
    Undo = 0xE166,
    Redo = 0xE15A,
    MoreVert = 0xE5D4,
    Warning = 0xE002,
    Block = 0xE14B,
    OpenInNew = 0xE89E,
    AddCircle = 0xE147,
    UnfoldMore = 0xE5D7,
    UnfoldLess = 0xE5D6,
    RadioButtonChecked = 0xE837,
    HelpOutline = 0xE8FD,
};

namespace Icons
{
// The icon font at the given pixel size; the font file is registered on first use.
QFont font(int pixelSize);
inline QString text(Glyph glyph)
{
    return QString(QChar(static_cast<char16_t>(glyph)));
}
// The glyph drawn in `color`, up to `pixelSize` square, at the resolution of the screen it is
// painted on: an icon for item views. On a selected row it is drawn in `selected` when given, as
// the row's text is.
QIcon icon(Glyph glyph, const QColor& color, int pixelSize, const QColor& selected = {});
} // namespace Icons
