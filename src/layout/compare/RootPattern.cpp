/*
 * Turns a root's name into one regular expression when constructed, then runs that expression on
 * folder names in match(). Parts that give a value become capture groups and add their key in the
 * same pass, so groups and keys line up by position. Other variable parts match without capturing,
 * which keeps that numbering intact.
 */
#include "RootPattern.h"

#include "layout/filling/NameTemplate.h"

namespace
{

// Items are escaped one by one before joining, so a « . » in one stays literal while the « | »
// between them separates alternatives; the caller's parentheses confine the alternation.
QString alternativesOf(const QStringList& items)
{
    QStringList escaped;
    for (const QString& item : items)
        escaped << QRegularExpression::escape(item);
    return escaped.join(u'|');
}

} // namespace

RootPattern::RootPattern(QStringView rootName)
{
    QString pattern;
    const NameTemplate name = NameTemplate::parse(rootName);
    for (const NamePart& part : name.parts()) {
        switch (part.kind) {
        case NamePart::Kind::text:
            pattern += QRegularExpression::escape(part.text);
            break;
        case NamePart::Kind::unknown:
        case NamePart::Kind::error:
            pattern += QRegularExpression::escape(part.token);
            break;
        case NamePart::Kind::input:
            pattern += QStringLiteral("(.+?)");
            keys_ << part.key;
            break;
        case NamePart::Kind::choice:
            pattern += u'(' + alternativesOf(part.items) + u')';
            keys_ << part.key;
            break;
        default:
            pattern += QStringLiteral(".+?");
        }
    }
    // Anchoring makes the lazy groups stretch: in « Client Dupont », « (.+?) » would otherwise
    // stop at « D ».
    expression_.setPattern(QRegularExpression::anchoredPattern(pattern));
    expression_.setPatternOptions(QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

std::optional<QHash<QString, QString>> RootPattern::match(const QString& name) const
{
    const QRegularExpressionMatch found = expression_.match(name);
    if (!found.hasMatch())
        return std::nullopt;
    QHash<QString, QString> values;
    // Group 0 is the whole match, so key i reads group i + 1. A label used twice keeps its first
    // capture.
    for (qsizetype i = 0; i < keys_.size(); ++i)
        if (!values.contains(keys_[i]))
            values.insert(keys_[i], found.captured(int(i) + 1));
    return values;
}
