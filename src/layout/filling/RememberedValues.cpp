/*
 * Keeps the form's values per layout path in one settings entry: a list of maps, each holding a
 * path, its values and its answers. Both load() and save() read the whole list and look the path
 * up in it; save() then writes it back whole. An entry's place in the list is the only record of
 * its age: saving moves a layout to the front, loading leaves the order alone.
 */
#include "RememberedValues.h"

#include "layout/base/AppSettings.h"

#include <QVariantList>
#include <QVariantMap>

namespace
{

const QString settingsKey = QStringLiteral("formValues");
const QString pathKey = QStringLiteral("path");
const QString valuesKey = QStringLiteral("values");
const QString answersKey = QStringLiteral("answers");

// Most recent first.
QVariantList entries()
{
    return AppSettings::open()->value(settingsKey).toList();
}

// A settings file edited by hand may hold more than save() keeps: only the layouts it would keep
// are looked at.
qsizetype find(const QVariantList& list, const QString& path)
{
    // An entry at index 20 or beyond counts as absent; save() then prepends a new one, and its cut
    // drops the old.
    for (qsizetype i = 0; i < qMin(list.size(), qsizetype(RememberedValues::maxLayouts)); ++i)
        if (list[i].toMap().value(pathKey).toString() == path)
            return i;
    return -1;
}

} // namespace

namespace RememberedValues
{

FillValues load(const QString& path)
{
    FillValues loaded;
    if (path.isEmpty())
        return loaded;
    const QVariantList list = entries();
    const qsizetype at = find(list, path);
    if (at < 0)
        return loaded;
    const QVariantMap entry = list[at].toMap();
    const QVariantMap values = entry.value(valuesKey).toMap();
    // An overlong value is skipped alone, the others still load; save() itself checks no length.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (const QString value = it.value().toString(); value.size() <= maxValueLength)
            loaded.values.insert(it.key(), value);
    const QVariantMap answers = entry.value(answersKey).toMap();
    for (auto it = answers.cbegin(); it != answers.cend(); ++it)
        loaded.answers.insert(it.key(), it.value().toBool());
    return loaded;
}

void save(const QString& path, const FillValues& given)
{
    if (path.isEmpty())
        return;
    QVariantMap values;
    for (auto it = given.values.cbegin(); it != given.values.cend(); ++it)
        values.insert(it.key(), it.value());
    QVariantMap answers;
    for (auto it = given.answers.cbegin(); it != given.answers.cend(); ++it)
        answers.insert(it.key(), it.value());
    QVariantList list = entries();
    // Removed first, so that a path saved again keeps one entry.
    if (const qsizetype at = find(list, path); at >= 0)
        list.removeAt(at);
    list.prepend(QVariantMap{{pathKey, path}, {valuesKey, values}, {answersKey, answers}});
    AppSettings::open()->setValue(settingsKey, list.mid(0, maxLayouts));
}

} // namespace RememberedValues
