#include "Theme.h"

#include "Typeface.h"

#include <QApplication>
#include <QStyleFactory>
#include <QToolTip>

namespace Theme
{

QPalette palette(bool dark)
{
    const QColor window = dark ? QColor(0x30, 0x30, 0x30) : QColor(0xFA, 0xFA, 0xFA);
    const QColor surface = dark ? QColor(0x42, 0x42, 0x42) : QColor(Qt::white);
    const QColor text = dark ? QColor(Qt::white) : QColor(0x21, 0x21, 0x21);
    const QColor secondary = dark ? QColor(0xB0, 0xB0, 0xB0) : QColor(0x75, 0x75, 0x75);
    const QColor primary = dark ? QColor(0x90, 0xCA, 0xF9) : blue;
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
    p.setColor(QPalette::Link, primary);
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
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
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

} // namespace Theme
