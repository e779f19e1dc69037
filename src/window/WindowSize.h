#pragma once

#include <QRect>

// Where the window first opens: at its preferred size where the screen has room, else at nine
// tenths of the room, its title bar included, and centred; never below the least size, at which
// the page still shows its buttons and a run's report of three lines beside the list. The least
// size, title bar included, fits the 1093×576 that a laptop of 1366×768 at 125 % leaves beside
// its task bar.
namespace WindowSize
{
inline constexpr QSize preferred{960, 720};
inline constexpr QSize minimum{560, 540};
// What a title bar takes above the contents on the usual desktops, at any scale.
inline constexpr int titleBar = 32;

// The geometry of the window's contents, the title bar above them, on a screen whose free area
// (without task bars) is `available`.
QRect first(const QRect& available);
} // namespace WindowSize
