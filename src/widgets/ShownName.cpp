#include "ShownName.h"

#include "PlainTip.h"
#include "Theme.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStringList>
#include <QToolTip>
#include <algorithm>
#include <utility>

namespace
{

// A token's pill: the room on each side of its text, its corners; the badge's room on each side
// and its distance from the name.
constexpr int pillPadding = 3;
constexpr qreal pillRadius = 4;
constexpr int badgePadding = 6;
constexpr int badgeGap = 6;

// Where the extension of `name` starts, or -1: after the last dot, unless that dot starts the
// name (".bashrc") or the rest is too long to be an extension.
qsizetype extensionAt(const QString& name)
{
    constexpr qsizetype longest = 12;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && name.size() - dot <= longest ? dot : -1;
}

// The spans of `text` as they stand in `shown`, the same text shortened in its middle: a span
// cut by the ellipsis takes the ellipsis in, one that the cut took whole is left out.
std::vector<std::pair<qsizetype, qsizetype>>
spansIn(const QString& shown, const QString& text,
        const std::vector<std::pair<qsizetype, qsizetype>>& spans)
{
    if (shown == text)
        return spans;
    qsizetype head = 0;
    while (head < shown.size() && head < text.size() && shown[head] == text[head])
        ++head;
    qsizetype tail = 0;
    while (tail + head + 1 < shown.size() && tail + head < text.size() &&
           shown[shown.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    const qsizetype cutEnd = shown.size() - tail;
    const qsizetype tailStart = text.size() - tail;
    std::vector<std::pair<qsizetype, qsizetype>> placed;
    for (const auto& [a, length] : spans) {
        const qsizetype b = a + length;
        if (a >= head && b <= tailStart)
            continue;
        qsizetype start = a < head ? a : a >= tailStart ? a - tailStart + cutEnd : head;
        const qsizetype end = b <= head ? b : b > tailStart ? b - tailStart + cutEnd : cutEnd;
        // Two tokens on either side of the cut would both take the ellipsis in.
        if (!placed.empty())
            start = std::max(start, placed.back().first + placed.back().second);
        if (start < end)
            placed.emplace_back(start, end - start);
    }
    return placed;
}

// A pill around text of `width` (its padding included) from `left` on the line of `baseline`,
// one pixel taller than the text above and below, its outline on whole pixels.
QRectF pillAt(const QFontMetrics& metrics, int baseline, qreal left, qreal width)
{
    return QRectF(left, baseline - metrics.ascent() - 1, width, metrics.height() + 2)
        .adjusted(0.5, 0.5, -0.5, -0.5);
}

} // namespace

void ShownName::setText(const QString& text, NameTokens tokens)
{
    text_ = text;
    tokens_ = std::move(tokens);
}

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
    if (!name.isElided() && name.tokens_.note.isEmpty())
        return more;
    QStringList parts;
    for (const QString& part : {name.isElided() ? name.text() : QString(), name.tokens_.note, more})
        if (!part.isEmpty())
            parts << part;
    return parts.join(QStringLiteral(" ; "));
}

bool ShownName::fit(const QFontMetrics& metrics, const QRect& room)
{
    room_ = room;
    if (tokens_.isEmpty()) {
        shown_ = elided(metrics, text_, room.width());
    } else {
        shown_ = elided(metrics, text_, std::max(0, room.width() - tokensWidth(metrics)));
        shownSpans_ = spansIn(shown_, text_, tokens_.spans);
    }
    const bool elided = shown_ != text_;
    return std::exchange(elided_, elided) != elided;
}

int ShownName::shownWidth(const QFontMetrics& metrics) const
{
    return metrics.horizontalAdvance(shown_) + (tokens_.isEmpty() ? 0 : tokensWidth(metrics));
}

int ShownName::naturalWidth(const QFontMetrics& metrics) const
{
    return metrics.horizontalAdvance(text_) + (tokens_.isEmpty() ? 0 : tokensWidth(metrics));
}

int ShownName::tokensWidth(const QFontMetrics& metrics) const
{
    const int pills = 2 * pillPadding * int(tokens_.spans.size());
    if (tokens_.badge.isEmpty())
        return pills;
    return pills + badgeGap + metrics.horizontalAdvance(tokens_.badge) + 2 * badgePadding;
}

void ShownName::paint(QPainter& p, const QPalette& palette) const
{
    if (tokens_.isEmpty())
        p.drawText(room_, Qt::AlignVCenter | Qt::AlignLeft, shown_);
    else
        paintTokens(p, palette);
}

// The text piece by piece from the left of the room, each token in its pill, then the badge.
void ShownName::paintTokens(QPainter& p, const QPalette& palette) const
{
    const bool dark = Theme::isDark(palette);
    const QFontMetrics metrics = p.fontMetrics();
    const int baseline = room_.top() + (room_.height() - metrics.height()) / 2 + metrics.ascent();
    p.save();
    p.setClipRect(room_);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen text = p.pen();
    qreal x = room_.left();
    qsizetype at = 0;
    const auto plain = [&](qsizetype end) {
        const QString piece = shown_.mid(at, end - at);
        p.drawText(QPointF(x, baseline), piece);
        x += metrics.horizontalAdvance(piece);
        at = end;
    };
    for (const auto& [start, length] : shownSpans_) {
        plain(start);
        const QString token = shown_.mid(start, length);
        const qreal width = metrics.horizontalAdvance(token) + 2 * pillPadding;
        p.setPen(QPen(Theme::tokenInk(dark), 1));
        p.setBrush(Theme::tokenFill(dark));
        p.drawRoundedRect(pillAt(metrics, baseline, x, width), pillRadius, pillRadius);
        p.drawText(QPointF(x + pillPadding, baseline), token);
        p.setPen(text);
        x += width;
        at = start + length;
    }
    plain(shown_.size());
    if (!tokens_.badge.isEmpty())
        paintBadge(p, x + badgeGap, baseline, dark);
    p.restore();
}

void ShownName::paintBadge(QPainter& p, qreal left, int baseline, bool dark) const
{
    const QFontMetrics metrics = p.fontMetrics();
    const QRectF badge = pillAt(metrics, baseline, left,
                                metrics.horizontalAdvance(tokens_.badge) + 2 * badgePadding);
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::tokenInk(dark));
    p.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
    p.setPen(Theme::tokenFill(dark));
    p.drawText(QPointF(left + badgePadding, baseline), tokens_.badge);
}

QString ShownName::tip() const
{
    if (!elided_)
        return tokens_.note;
    return tokens_.note.isEmpty() ? text_ : text_ + u'\n' + tokens_.note;
}

bool ShownName::showToolTip(const QHelpEvent* event, QWidget* row) const
{
    const QString shown = tip();
    if (shown.isEmpty() || !room_.contains(event->pos()))
        return false;
    QToolTip::showText(event->globalPos(), plainTip(shown), row, room_);
    return true;
}
