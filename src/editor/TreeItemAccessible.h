#pragma once

#include <QAccessibleWidget>

// What assistive technology is told of an item of the folder tree: a folder's header is an
// expandable tree item, open or closed, that a press opens or closes; a file row is a tree
// item that cannot open. Both are named by the item's name; their description ends with their
// level in the tree (« niveau 3 »), which the list sets on the item it places.
class TreeItemAccessible : public QAccessibleWidget
{
public:
    explicit TreeItemAccessible(QWidget* item);

    static constexpr const char* levelProperty = "treeLevel";

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // Makes Qt use this interface for folder headers and file rows; safe to call again.
    static void install();

private:
    bool expandable() const;
};
