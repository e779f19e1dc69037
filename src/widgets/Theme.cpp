#include "Theme.h"

#include "MaterialStyle.h"
#include "Typeface.h"

#include <QApplication>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace Theme
{

namespace
{

// Blue 800, for what is ours to colour in the light theme: focus rings, links, the focused
// field's label. It reads at 4.5:1 and more on the page, the cards and a field, where the
// theme's own blue reaches only 3.1:1.
const QColor deepBlue{0x15, 0x65, 0xC0};

qreal luminance(const QColor& c)
{
    const auto linear = [](qreal v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

} // namespace

QPalette palette(bool dark)
{
    const QColor window = dark ? QColor(0x30, 0x30, 0x30) : QColor(0xFA, 0xFA, 0xFA);
    const QColor surface = dark ? QColor(0x42, 0x42, 0x42) : QColor(Qt::white);
    const QColor text = dark ? QColor(Qt::white) : QColor(0x21, 0x21, 0x21);
    // Material's medium emphasis (black at 60 % on white, white at 70 % on the dark card), kept
    // at 4.5:1 on the tinted fill of a text field.
    const QColor secondary = dark ? QColor(0xC6, 0xC6, 0xC6) : QColor(0x66, 0x66, 0x66);
    const QColor primary = dark ? QColor(0x90, 0xCA, 0xF9) : blue;
    const QColor accent = dark ? primary : deepBlue;
    const QColor onPrimary = dark ? QColor(0x21, 0x21, 0x21) : QColor(Qt::white);

    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, surface);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::PlaceholderText, secondary);
    p.setColor(QPalette::Button, surface);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, primary);
    p.setColor(QPalette::HighlightedText, onPrimary);
    p.setColor(QPalette::Link, accent);
    p.setColor(QPalette::ToolTipBase, QColor(0x61, 0x61, 0x61));
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Mid, secondary);
    p.setColor(QPalette::Shadow, QColor(0, 0, 0));
    p.setColor(QPalette::Disabled, QPalette::Text, secondary);
    p.setColor(QPalette::Disabled, QPalette::WindowText, secondary);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, secondary);
    return p;
}

void apply(bool dark)
{
    static const bool styled = [] {
        QApplication::setStyle(new MaterialStyle);
        // Without a class name this also drops the fonts per widget class that the platform
        // gives (on Windows: labels, menus and tool tips in an 8 pt "MS Shell Dlg").
        QApplication::setFont(Typeface::font(bodyText));
        QToolTip::setFont(Typeface::font(buttonText));
        return true;
    }();
    Q_UNUSED(styled);
    QApplication::setPalette(palette(dark));
    // Tool tips keep a palette of their own, the platform's, unless given one.
    QToolTip::setPalette(palette(dark));
}

QColor barColor(bool dark)
{
    return dark ? nearBlack : blue;
}

QColor messageBackground(bool dark)
{
    return dark ? QColor(0xE0, 0xE0, 0xE0) : QColor(0x32, 0x32, 0x32);
}

QColor messageText(bool dark)
{
    return dark ? QColor(0x21, 0x21, 0x21) : QColor(Qt::white);
}

// Material's error red, and in the dark theme its light tint, which reads on the dark card.
QColor errorColor(bool dark)
{
    return dark ? QColor(0xEF, 0x9A, 0x9A) : QColor(0xB0, 0x00, 0x20);
}

// Blue 50 and Blue 900 in the light theme; in the dark one, a deep blue under Blue 100.
QColor chipFill(bool dark)
{
    return dark ? QColor(0x1E, 0x3A, 0x5F) : QColor(0xE3, 0xF2, 0xFD);
}

QColor chipEdge(bool dark)
{
    return dark ? QColor(0x4A, 0x78, 0xA8) : QColor(0x90, 0xCA, 0xF9);
}

QColor chipText(bool dark)
{
    return dark ? QColor(0xBB, 0xDE, 0xFB) : QColor(0x0D, 0x47, 0xA1);
}

// Purple, a hue nothing else of ours takes: 800 on 50 in the light theme, 100 on a deep shade in
// the dark one. The pill is filled opaque, so that its text reads the same on every card's shade.
QColor tokenInk(bool dark)
{
    return dark ? QColor(0xE1, 0xBE, 0xE7) : QColor(0x6A, 0x1B, 0x9A);
}

QColor depthRail(bool dark, int depth)
{
    static const QColor light[] = {
        {0x15, 0x65, 0xC0}, {0x2E, 0x7D, 0x32}, {0xBF, 0x36, 0x0C}, {0x6A, 0x1B, 0x9A}};
    static const QColor darkRails[] = {
        {0x90, 0xCA, 0xF9}, {0xA5, 0xD6, 0xA7}, {0xFF, 0xCC, 0x80}, {0xE1, 0xBE, 0xE7}};
    const int hue = ((depth % 4) + 4) % 4;
    return dark ? darkRails[hue] : light[hue];
}

QColor tokenFill(bool dark)
{
    return dark ? QColor(0x2A, 0x1E, 0x2E) : QColor(0xF3, 0xE5, 0xF5);
}

bool isDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() <= 128;
}

qreal contrast(const QColor& a, const QColor& b)
{
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace Theme
