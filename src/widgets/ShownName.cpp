#include "ShownName.h"

#include "PlainTip.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <utility>

namespace
{

// Where the extension of `name` starts, or -1: after the last dot, unless that dot starts the
// name (".bashrc") or the rest is too long to be an extension.
qsizetype extensionAt(const QString& name)
{
    constexpr qsizetype longest = 12;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && name.size() - dot <= longest ? dot : -1;
}

} // namespace

QString ShownName::elided(const QFontMetrics& metrics, const QString& name, int width)
{
    if (metrics.horizontalAdvance(name) <= width)
        return name;
    const qsizetype dot = extensionAt(name);
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    const int kept = metrics.horizontalAdvance(extension);
    // The stem gives way first; with no room left even for "…" before the extension, the
    // whole name is shortened in its middle.
    if (dot < 0 || kept + metrics.horizontalAdvance(QChar(0x2026)) * 2 > width)
        return metrics.elidedText(name, Qt::ElideMiddle, width);
    return metrics.elidedText(name.left(dot), Qt::ElideMiddle, width - kept) + extension;
}

QString ShownName::description(const ShownName& name, const QString& more)
{
    if (!name.isElided())
        return more;
    return more.isEmpty() ? name.text() : name.text() + QStringLiteral(" ; ") + more;
}

bool ShownName::fit(const QFontMetrics& metrics, const QRect& room)
{
    room_ = room;
    shown_ = elided(metrics, text_, room.width());
    const bool elided = shown_ != text_;
    return std::exchange(elided_, elided) != elided;
}

int ShownName::shownWidth(const QFontMetrics& metrics) const
{
    return metrics.horizontalAdvance(shown_);
}

void ShownName::paint(QPainter& p) const
{
    p.drawText(room_, Qt::AlignVCenter | Qt::AlignLeft, shown_);
}

bool ShownName::showToolTip(const QHelpEvent* event, QWidget* row) const
{
    if (!elided_ || !room_.contains(event->pos()))
        return false;
    QToolTip::showText(event->globalPos(), plainTip(text_), row, room_);
    return true;
}
