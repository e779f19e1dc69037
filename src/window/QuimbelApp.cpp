#include "QuimbelApp.h"

#include "QuimbelHomePage.h"
#include "widgets/CrossFade.h"
#include "widgets/ReadingOrder.h"
#include "widgets/Theme.h"

#include <QVBoxLayout>

QuimbelApp::QuimbelApp(Platform platform, QWidget* parent)
    : QWidget(parent), homePage_(new QuimbelHomePage(
                           platform, [this] { toggleTheme(); }, this))
{
    Theme::apply(isDarkMode_);
    setWindowTitle(QStringLiteral("Quimbel"));
    setMinimumSize(560, 420);
    resize(960, 720);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(homePage_);
}

void QuimbelApp::toggleTheme()
{
    crossFade(this, [this] {
        isDarkMode_ = !isDarkMode_;
        Theme::apply(isDarkMode_);
        homePage_->setDarkMode(isDarkMode_);
    });
}

bool QuimbelApp::focusNextPrevChild(bool next)
{
    return focusInReadingOrder(this, next);
}
