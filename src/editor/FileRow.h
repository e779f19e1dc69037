#pragma once

#include "ItemMark.h"
#include "widgets/MarkSlot.h"

#include <QWidget>
#include <string>

class IconButton;

// One file of a folder: a list row with the file name and its rename and delete buttons. The
// row itself takes the keyboard focus, as an item of the tree.
class FileRow : public QWidget
{
    Q_OBJECT
public:
    FileRow(const std::string& name, QWidget* parent = nullptr);

    const std::string& name() const { return name_; }
    QString text() const { return text_; }
    void setName(const std::string& name);
    // A mark after the name; its tip is also the row's description.
    void setMark(const std::optional<ItemMark>& mark);
    const MarkSlot& mark() const { return mark_; }
    QSize sizeHint() const override { return {200, 48}; }

signals:
    void renameRequested(const QString& name);
    void deleteRequested(const QString& name);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    std::string name_;
    QString text_;
    IconButton* rename_;
    IconButton* remove_;
    MarkSlot mark_;
};
