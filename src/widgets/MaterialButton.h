#pragma once

#include "PressableButton.h"

class QPainter;

// A Material text button: Raised is filled with the primary colour and casts a shadow,
// Flat is primary-coloured text on the surface. The text is shown exactly as given.
class MaterialButton : public PressableButton
{
    Q_OBJECT
public:
    enum class Kind { Raised, Flat };
    MaterialButton(const QString& text, Kind kind, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void paintDisabled(QPainter& p, const QRectF& face);

    Kind kind_;
};
