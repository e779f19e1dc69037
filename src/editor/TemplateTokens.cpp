/*
 * Turns a name into the spans of its tokens, a badge for its copies and a note of its final form,
 * or an empty result when it has no token.
 */
#include "TemplateTokens.h"

#include "layout/filling/NamePreview.h"
#include "layout/filling/NameTemplate.h"

NameTokens templateTokens(const QString& name, const QStringList& boundAbove)
{
    if (NameTemplate::isPlain(name))
        return {};
    const NameTemplate parsed = NameTemplate::parse(name);
    if (!parsed.hasTokens())
        return {};
    NameTokens tokens;
    // Misused variables are not text either, so they get a span too.
    for (const NamePart& part : parsed.parts())
        if (part.kind != NamePart::Kind::text)
            tokens.spans.emplace_back(part.start, part.token.size());
    if (parsed.copies() > 1)
        tokens.badge = u'×' + parsed.copiesText();
    tokens.note = NamePreview::line(name, QDate::currentDate(), boundAbove);
    return tokens;
}
