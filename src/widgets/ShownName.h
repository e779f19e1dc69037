#pragma once

#include <QRect>
#include <QString>
#include <utility>
#include <vector>

class QFontMetrics;
class QHelpEvent;
class QPainter;
class QPalette;
class QWidget;

// How the tokens of a name with variables are set apart where it is shown: where each token
// stands in the name (start and length), a badge after the name (« ×12 »), and a line that its
// tool tip and description add (« Nom final : … »). Empty for a plain name.
struct NameTokens {
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    QString badge;
    QString note;

    bool isEmpty() const { return spans.empty() && badge.isEmpty() && note.isEmpty(); }
};

// A name on one line of a row. Too long for its room, it is shortened in its middle, its
// extension kept whole ("rapport annu…2026.pdf"), and the row's tool tip gives it in full, as
// typed, never read as markup. Its tokens, if any, are drawn each in a pill of their own.
class ShownName
{
public:
    void setText(const QString& text, NameTokens tokens = {});
    const QString& text() const { return text_; }
    const NameTokens& tokens() const { return tokens_; }
    // Fits the name in `room` (in the row's coordinates); true when that changed whether it is
    // shortened.
    bool fit(const QFontMetrics& metrics, const QRect& room);
    bool isElided() const { return elided_; }
    // The width of the name as shown, shortened or not, and as it would be whole; its pills and
    // badge included.
    int shownWidth(const QFontMetrics& metrics) const;
    int naturalWidth(const QFontMetrics& metrics) const;
    const QRect& room() const { return room_; }
    // Draws the name in the painter's pen and font, its tokens in the colours of `palette`'s
    // theme.
    void paint(QPainter& p, const QPalette& palette) const;
    // Shows, as the tool tip, the whole name when it is shortened and the tokens' note, when
    // the pointer is on the name.
    bool showToolTip(const QHelpEvent* event, QWidget* row) const;

    // A row's accessible description: the whole name when it is shortened, the tokens' note,
    // then `more`.
    static QString description(const ShownName& name, const QString& more);
    // The text of `name` that fits `width`.
    static QString elided(const QFontMetrics& metrics, const QString& name, int width);

private:
    using Spans = std::vector<std::pair<qsizetype, qsizetype>>;
    // The room that the pills and the badge take beyond the text itself.
    int tokensWidth(const QFontMetrics& metrics) const;
    void paintTokens(QPainter& p, const QPalette& palette) const;
    void paintBadge(QPainter& p, qreal left, int baseline, bool dark) const;
    QString tip() const;

    QString text_;
    NameTokens tokens_;
    QString shown_;
    Spans shownSpans_;
    QRect room_;
    bool elided_ = false;
};
