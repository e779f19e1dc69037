/*
 * Paints a coloured bar around one centred link and, on a click, opens the maker's address through
 * the UrlOpener. openMakerSite() first asks whether the address can be opened and goes on only
 * after a yes; both answers arrive in callbacks. A refusal, or an exception from the question
 * itself, leads to the cannotOpen signal. The opener is kept by reference and must outlive the
 * bar.
 */
#include "CreditFooter.h"

#include "widgets/FocusRing.h"
#include "widgets/Guard.h"
#include "widgets/PressableButton.h"
#include "widgets/Theme.h"
#include "widgets/Typeface.h"
#include "window/base/Platform.h"

#include <QHBoxLayout>
#include <QPainter>
#include <stdexcept>

const QString CreditFooter::siteName = QStringLiteral("l'équipe Quimbel");
const QUrl CreditFooter::siteAddress = QUrl(QStringLiteral("https://quimbel.example.org/"));

namespace
{

// White, underlined, 16 px text that acts as a link; only the text itself is clickable.
class LinkText : public PressableButton
{
public:
    explicit LinkText(const QString& text, QWidget* parent) : PressableButton(parent)
    {
        setText(text);
        setAccessibleName(text);
        QFont f = Typeface::font(Theme::bodyText);
        f.setUnderline(true);
        setFont(f);
        // Keeps the button at its size hint, so that a click beside the text falls on the bar.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        // Room beside the text for the focus ring; the bar keeps its height.
        return fontMetrics().size(Qt::TextSingleLine, text()) + QSize(10, 0);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, text());
        if (hasFocus())
            FocusRing::paint(p, rect(), Qt::white, 2);
    }
};

} // namespace

CreditFooter::CreditFooter(UrlOpener& opener, QWidget* parent)
    : QWidget(parent), opener_(opener),
      link_(new LinkText(QStringLiteral("Développé par ") + siteName, this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(link_, 0, Qt::AlignCenter);
    // link_ is declared as a plain QWidget because LinkText is local to this file; the cast holds
    // as the constructor has just made it. openMakerSite() can throw, and guard() keeps the
    // exception from crossing Qt's signal delivery.
    connect(static_cast<QAbstractButton*>(link_), &QAbstractButton::clicked, this,
            [this] { guard([this] { openMakerSite(); }); });
    setDarkMode(false);
}

void CreditFooter::setDarkMode(bool dark)
{
    color_ = Theme::barColor(dark);
    update();
}

// A failure is told to the user, and still goes to the diagnostic log.
void CreditFooter::openMakerSite()
{
    const auto failed = [this] {
        emit cannotOpen(QStringLiteral("Impossible d'ouvrir %1 dans le navigateur.")
                            .arg(siteAddress.toString()));
    };
    try {
        // `failed` is copied into the callbacks, since an answer may come after this method has
        // returned and its locals are gone. Such an answer is also outside the try block, hence
        // the guard() inside.
        opener_.canOpen(siteAddress, [this, failed](bool yes) {
            guard([&] {
                if (!yes) {
                    failed();
                    throw std::runtime_error("Could not launch " +
                                             siteAddress.toString().toStdString());
                }
                opener_.open(siteAddress, [failed](bool opened) {
                    if (!opened)
                        failed();
                });
            });
        });
    } catch (...) {
        // Reached when canOpen() itself throws; the exception then goes on to the caller.
        failed();
        throw;
    }
}

void CreditFooter::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), color_);
}
