#pragma once

#include <QWidget>

class QLineEdit;
class QVariantAnimation;

// A single-line Material text field whose label sits inside the field while it is empty and
// unfocused, and floats above the text otherwise. The label is the field's accessible name.
class FloatingLabelField : public QWidget
{
    Q_OBJECT
public:
    FloatingLabelField(const QString& label, const QString& text, QWidget* parent = nullptr);

    QString text() const;
    QLineEdit* lineEdit() const { return edit_; }
    QString label() const { return label_; }
    bool isLabelFloating() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateLabel();
    qreal lift() const;

    QString label_;
    QLineEdit* edit_;
    QVariantAnimation* lift_;
};
