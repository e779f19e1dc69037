/*
 * Escapes a tip that Qt would take for markup and wraps it in a paragraph that keeps spaces and
 * does not wrap; other text passes through unchanged.
 */
#include "PlainTip.h"

#include <QTextDocument>

QString plainTip(const QString& tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    return QStringLiteral("<p style='white-space:pre'>") + tip.toHtmlEscaped() +
           QStringLiteral("</p>");
}
