/*
 * Presents folder headers and file rows to Qt's accessibility layer as tree items. install()
 * registers a factory that picks this interface by class name; each answer is then read from the
 * widget at the time of the call, and a cast to TileHeader tells a folder from a file.
 */
#include "TreeItemAccessible.h"

#include "widgets/TileHeader.h"

namespace
{

QAccessibleInterface* treeItemFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TileHeader") || className == QLatin1String("FileRow"))
        return new TreeItemAccessible(static_cast<QWidget*>(object));
    // A null result lets Qt look for another interface.
    return nullptr;
}

} // namespace

TreeItemAccessible::TreeItemAccessible(QWidget* item)
    : QAccessibleWidget(item, QAccessible::TreeItem)
{
}

bool TreeItemAccessible::expandable() const
{
    return qobject_cast<const TileHeader*>(widget()) != nullptr;
}

QString TreeItemAccessible::text(QAccessible::Text t) const
{
    const QString text = QAccessibleWidget::text(t);
    if (t != QAccessible::Description)
        return text;
    // An unset property reads as 0, and the level is then left out. A description « vide » at
    // level 3 becomes « vide, niveau 3 ».
    const int level = widget()->property(levelProperty).toInt();
    if (level <= 0)
        return text;
    const QString where = QStringLiteral("niveau %1").arg(level);
    return text.isEmpty() ? where : text + QStringLiteral(", ") + where;
}

QAccessible::State TreeItemAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (const auto* header = qobject_cast<const TileHeader*>(widget())) {
        s.expandable = true;
        s.expanded = header->isChecked();
        s.collapsed = !header->isChecked();
    }
    return s;
}

QStringList TreeItemAccessible::actionNames() const
{
    if (!expandable())
        return QAccessibleWidget::actionNames();
    return {pressAction(), toggleAction()};
}

void TreeItemAccessible::doAction(const QString& actionName)
{
    if (expandable() && (actionName == pressAction() || actionName == toggleAction()))
        static_cast<TileHeader*>(widget())->animateClick();
    else
        QAccessibleWidget::doAction(actionName);
}

void TreeItemAccessible::install()
{
    // A local static is initialised once, so later calls do nothing; the comma gives the void call
    // a value to store.
    static const bool installed = (QAccessible::installFactory(treeItemFactory), true);
    Q_UNUSED(installed);
}
