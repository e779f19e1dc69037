#include "FileRow.h"

#include "widgets/IconButton.h"
#include "widgets/Theme.h"
#include "widgets/Typeface.h"

#include <QHBoxLayout>
#include <QPainter>

namespace
{
constexpr int sidePadding = 16;
}

FileRow::FileRow(const std::string& name, QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(48);
    setFont(Typeface::font(Theme::fileText));
    auto* rename = new IconButton(Glyph::Edit, Theme::blue, QStringLiteral("Renommer"), this);
    auto* remove = new IconButton(Glyph::Delete, Theme::red, QStringLiteral("Supprimer"), this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(sidePadding, 4, sidePadding, 4);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addWidget(rename);
    layout->addWidget(remove);
    connect(rename, &QAbstractButton::clicked, this, [this] { emit renameRequested(text_); });
    connect(remove, &QAbstractButton::clicked, this, [this] { emit deleteRequested(text_); });
    setName(name);
}

void FileRow::setName(const std::string& name)
{
    name_ = name;
    text_ = QString::fromStdString(name);
    setAccessibleName(text_);
    update();
}

void FileRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int textWidth = width() - 2 * sidePadding - 2 * 40 - 8;
    p.setPen(palette().color(QPalette::Text));
    p.drawText(QRect(sidePadding, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
               fontMetrics().elidedText(text_, Qt::ElideRight, textWidth));
}
