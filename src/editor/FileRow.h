#pragma once

#include <QWidget>
#include <string>

// One file of a folder: a list row with the file name and its rename and delete buttons.
class FileRow : public QWidget
{
    Q_OBJECT
public:
    FileRow(const std::string& name, QWidget* parent = nullptr);

    const std::string& name() const { return name_; }
    QString text() const { return text_; }
    void setName(const std::string& name);
    QSize sizeHint() const override { return {200, 48}; }

signals:
    void renameRequested(const QString& name);
    void deleteRequested(const QString& name);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::string name_;
    QString text_;
};
