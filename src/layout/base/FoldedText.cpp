/*
 * Folds text in one pass over its compatibility decomposition, where an accent is a separate mark
 * that can be dropped.
 */
#include "FoldedText.h"

namespace FoldedText
{

QString fold(QStringView text)
{
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    bool space = false;
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c.isSpace()) {
            // Leading spaces leave this false; trailing ones are never written out.
            space = !folded.isEmpty();
            continue;
        }
        if (space)
            folded += u' ';
        space = false;
        folded += c.toCaseFolded();
    }
    return folded;
}

} // namespace FoldedText
