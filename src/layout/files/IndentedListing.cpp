#include "IndentedListing.h"

#include "ListingBuilder.h"
#include "layout/base/ListingLines.h"

namespace IndentedListing
{

namespace
{

qsizetype indentationOf(QStringView line)
{
    qsizetype width = 0;
    while (width < line.size() && (line[width] == u' ' || line[width] == u'\t'))
        ++width;
    return width;
}

// The indentations of the line before and of its ancestors, outermost first; their count is
// one more than the level of the line before.
class Indentations
{
public:
    int levelOf(QStringView indentation, int line)
    {
        bool closed = false;
        while (!open_.empty() && !indentation.startsWith(open_.back())) {
            open_.pop_back();
            closed = true;
        }
        const bool sibling = !open_.empty() && indentation.size() == open_.back().size();
        if (!sibling) {
            // Deeper than the line before makes a child; deeper than a line closed above does not.
            if (closed)
                ListingLines::refuse(line, QStringLiteral("cette indentation ne correspond à celle "
                                                          "d'aucune ligne au-dessus"));
            open_.push_back(indentation);
        }
        return int(open_.size()) - 1;
    }

private:
    std::vector<QStringView> open_;
};

} // namespace

Folders read(QStringView text)
{
    ListingLines lines(text);
    ListingBuilder builder;
    Indentations indentations;
    QStringView line;
    while (lines.next(line)) {
        const qsizetype width = indentationOf(line);
        if (width == line.size())
            continue;
        const int level = indentations.levelOf(line.first(width), lines.number());
        QStringView name = line.sliced(width);
        const bool marked = name.endsWith(u'/') || name.endsWith(u'\\');
        if (marked)
            name.chop(1);
        builder.add(level, name,
                    marked ? ListingBuilder::Kind::Folder : ListingBuilder::Kind::FolderIfParent,
                    lines.number());
    }
    return builder.finish();
}

} // namespace IndentedListing
