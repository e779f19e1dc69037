#pragma once

#include <QColor>
#include <QPalette>

// The two Material palettes, applied to the Fusion style with Material scroll bars, menus and
// focus rings (MaterialStyle). Widgets of ours paint from the palette (Window = page, Base =
// card, Highlight = primary, Link = focus rings and links, Mid = secondary text) so that they
// follow a switch.
// Every pair of our colours a user must read or see reaches WCAG AA (4.5:1 for text, 3:1 for
// focus rings and controls); the colours of the fixed palette below are kept as they are.
namespace Theme
{

// The fixed palette: the item buttons' icons and the credit footer.
inline const QColor red{0xF4, 0x43, 0x36};
inline const QColor green{0x4C, 0xAF, 0x50};
inline const QColor orange{0xFF, 0x98, 0x00};
inline const QColor blue{0x21, 0x96, 0xF3};
inline const QColor nearBlack{0x21, 0x21, 0x21};

// The mark a check leaves at the end of an item's name: its slot and its glyph, in pixels.
inline constexpr int markSlot = 28;
inline constexpr int markGlyph = 20;
// The line, or frame, that shows where a dragged item would land.
inline constexpr int dropLine = 2;

// Text sizes in pixels, all in Roboto (see Typeface.h): pixels rather than points, so that
// the text keeps its size against the fixed heights of bars and rows whatever the system's DPI
// setting or default font.
inline constexpr int titleText = 20;   // the name in the header, dialog titles
inline constexpr int bodyText = 16;    // the default: folder names, fields, directory line
inline constexpr int fileText = 15;    // file rows
inline constexpr int buttonText = 14;  // buttons, messages, tool tips
inline constexpr int captionText = 12; // the label of a field, floated above its text

// The width of a focus ring, drawn inside the focused control.
inline constexpr qreal focusRing = 2;

QPalette palette(bool dark);
// Sets the style, the palette and the fonts of the application, tool tips included.
void apply(bool dark);
// Header and footer bars: blue in the light theme, near-black in the dark one.
QColor barColor(bool dark);
// The message bar: dark on the light page, light on the dark page, so that it stands out.
QColor messageBackground(bool dark);
QColor messageText(bool dark);
// What tells of a failure: its icon and its first line.
QColor errorColor(bool dark);
// A chip (a folder's question): opaque, so that its text reads the same on every card's shade.
QColor chipFill(bool dark);
QColor chipEdge(bool dark);
QColor chipText(bool dark);
// The tokens of a name (« {année} »): drawn in `tokenInk` on `tokenFill`, inside an outline of
// `tokenInk`; a repeated name's count the other way round.
QColor tokenInk(bool dark);
QColor tokenFill(bool dark);
// The rail along the start edge of a folder's card `depth` cards deep: four hues in turn by
// level (blue, green, orange, purple), so that nested levels are told apart at a glance, each
// at 3:1 at least against every card's shade of its theme.
QColor depthRail(bool dark, int depth);
// Whether a palette is the dark theme's.
bool isDark(const QPalette& palette);
// The ratio of contrast between two opaque colours, as WCAG 2 defines it (1 to 21).
qreal contrast(const QColor& a, const QColor& b);

} // namespace Theme
