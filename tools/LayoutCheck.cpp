/*
 * Walks the visible widgets of one window and gathers a line of text for each layout fault. Every
 * widget is measured against the least size its layout owes it, against its parent's rectangle
 * and, for its child labels and buttons, against one another; labels and buttons also have their
 * text measured in their own font. The checks share no state but the list they append to. They
 * read live geometry, so the window must be shown and its layouts settled beforehand.
 */
#include "LayoutCheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTextDocument>

namespace LayoutCheck
{

namespace
{

QString shownText(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    return QString();
}

// Identifies a widget by class, text and place, falling back from shown text to accessible name to
// object name. The position is relative to the window, not to the parent.
QString named(const QWidget* w)
{
    QString name = shownText(w);
    if (name.isEmpty())
        name = w->accessibleName();
    if (name.isEmpty())
        name = w->objectName();
    // Line breaks in the text become spaces, which keeps a fault on one line.
    name = name.simplified();
    // A name of 41 characters becomes 39 plus the ellipsis, 40 in all.
    if (name.size() > 40)
        name = name.left(39) + QStringLiteral("…");
    const QRect at(w->mapTo(w->window(), QPoint()), w->size());
    return QStringLiteral("%1%2 (%3,%4 %5×%6)")
        .arg(QLatin1String(w->metaObject()->className()),
             name.isEmpty() ? QString() : QStringLiteral(" « ") + name + QStringLiteral(" »"))
        .arg(at.x())
        .arg(at.y())
        .arg(at.width())
        .arg(at.height());
}

// The least size a layout gives the widget when its parent has room enough, worked out as
// Qt's layouts do.
QSize leastSize(const QWidget* w)
{
    const QSizePolicy policy = w->sizePolicy();
    const QSize hint = w->sizeHint();
    const QSize smallest = w->minimumSizeHint();
    // Ignored also carries the shrink flag, so it has to be tested first. With a size hint of 80
    // and a minimum hint of 50, a Fixed width gives 80, a Preferred one 50 and an Ignored one 0.
    QSize least(policy.horizontalPolicy() == QSizePolicy::Ignored     ? 0
                : policy.horizontalPolicy() & QSizePolicy::ShrinkFlag ? smallest.width()
                                                                      : hint.width(),
                policy.verticalPolicy() == QSizePolicy::Ignored     ? 0
                : policy.verticalPolicy() & QSizePolicy::ShrinkFlag ? smallest.height()
                                                                    : hint.height());
    least = least.boundedTo(w->maximumSize());
    // An explicit minimum replaces the computed value even when it is smaller: a hint of 50 with a
    // minimum width of 30 gives 30.
    if (w->minimumWidth() > 0)
        least.setWidth(w->minimumWidth());
    if (w->minimumHeight() > 0)
        least.setHeight(w->minimumHeight());
    return least;
}

// Only a widget placed by a layout: the parts that Qt's own widgets place themselves (a line
// edit's clear button) follow rules of their own.
void checkRoom(const QWidget* w, QStringList& faults)
{
    const QSize least = leastSize(w);
    if (w->testAttribute(Qt::WA_LaidOut) &&
        (w->width() < least.width() || w->height() < least.height()))
        faults << named(w) + QStringLiteral(" : a moins que sa place minimale (%1×%2)")
                                 .arg(least.width())
                                 .arg(least.height());
}

// The width one line of `text` takes in `w`'s font: rich text as a label lays it out.
int textWidth(const QWidget* w, const QString& text, bool rich)
{
    if (!rich)
        return w->fontMetrics().horizontalAdvance(text);
    QTextDocument document;
    document.setDefaultFont(w->font());
    // The default margin would be counted as part of the text's width.
    document.setDocumentMargin(0);
    document.setHtml(text);
    return qCeil(document.idealWidth());
}

// A wrapped text needs the height its lines take at its width; a text on one line, the width
// of its longest line.
void checkLabel(const QLabel* label, QStringList& faults)
{
    if (label->text().isEmpty())
        return;
    if (label->wordWrap()) {
        const int tall = label->heightForWidth(label->width());
        if (label->height() < tall)
            faults << named(label) + QStringLiteral(" : texte de %1 de haut").arg(tall);
        return;
    }
    // AutoText leaves the choice to the label, so the same guess is made here from the text.
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    // Rich text stays whole, because its line breaks are markup that the document in textWidth
    // lays out.
    const QStringList lines =
        rich ? QStringList{label->text()} : label->text().split(QLatin1Char('\n'));
    // contentsRect leaves out the frame but not the label's own margin.
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                      -label->margin(), -label->margin());
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, textWidth(label, line, rich));
    if (widest > room.width())
        faults
            << named(label) +
                   QStringLiteral(" : texte de %1 de large dans %2").arg(widest).arg(room.width());
    const int tall = int(lines.size()) * label->fontMetrics().height();
    // One pixel of shortage is tolerated: three lines of 16 need 48, so a room of 47 passes and 46
    // is reported.
    if (tall > room.height() + 1)
        faults << named(label) +
                      QStringLiteral(" : texte de %1 de haut dans %2").arg(tall).arg(room.height());
}

// A check box or a radio button says through its size hint what its box and text need, which
// checkRoom compares; other buttons draw their text across their whole face.
void checkButton(const QAbstractButton* button, QStringList& faults)
{
    if (button->text().isEmpty() || qobject_cast<const QCheckBox*>(button) ||
        qobject_cast<const QRadioButton*>(button))
        return;
    QString text = button->text();
    // The ampersand marks the shortcut letter and is not drawn, so "&Ouvrir" is measured as
    // "Ouvrir".
    text.remove(QLatin1Char('&'));
    int wide = button->fontMetrics().horizontalAdvance(text);
    if (!button->icon().isNull())
        wide += button->iconSize().width();
    if (wide > button->contentsRect().width())
        faults << named(button) + QStringLiteral(" : texte de %1 de large dans %2")
                                      .arg(wide)
                                      .arg(button->contentsRect().width());
}

// Scrolled content is a child of the viewport, which is itself a child of the scroll area, hence
// the look at the grandparent. Comparing with viewport() rules out the area's other children.
bool isScrolledContent(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    const auto* area =
        parent ? qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) : nullptr;
    return area && area->viewport() == parent;
}

// Needs a widget that has a parent; faults() ensures it by skipping windows. Both rectangles are
// in the parent's coordinates, and a widget with an empty geometry is left out as it covers
// nothing.
void checkInside(const QWidget* w, QStringList& faults)
{
    const QWidget* parent = w->parentWidget();
    if (!w->geometry().isEmpty() && !isScrolledContent(w) &&
        !parent->rect().contains(w->geometry()))
        faults << named(w) + QStringLiteral(" : sort de ") + named(parent);
}

bool isReadable(const QWidget* w)
{
    return (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w)) &&
           !w->isWindow() && w->isVisible();
}

// Compares each pair once. Children are listed from bottom to top, so the earlier one of a pair is
// the one reported as underneath. Rectangles that merely touch do not intersect: columns 0 to 9
// and 10 to 19 are no fault.
void checkSiblings(const QWidget* parent, QStringList& faults)
{
    QList<const QWidget*> shown;
    for (const QObject* child : parent->children())
        if (const auto* w = qobject_cast<const QWidget*>(child); w && isReadable(w))
            shown << w;
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                faults << named(shown[i]) + QStringLiteral(" : sous ") + named(shown[j]);
}

} // namespace

// Expects a top-level widget: given a nested one, the window() test below would skip all its
// descendants.
QStringList faults(const QWidget* window)
{
    QStringList found;
    // findChildren does not return the window itself, so its direct children are compared here.
    checkSiblings(window, found);
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        // The search also enters dialogs and menus parented to this window, whose widgets belong
        // to another window and have coordinates of their own.
        if (w->isWindow() || !w->isVisible() || w->window() != window)
            continue;
        checkRoom(w, found);
        checkInside(w, found);
        checkSiblings(w, found);
        if (const auto* label = qobject_cast<const QLabel*>(w))
            checkLabel(label, found);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            checkButton(button, found);
    }
    return found;
}

} // namespace LayoutCheck
