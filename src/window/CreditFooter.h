#pragma once

#include <QWidget>

class UrlOpener;

// The bar at the foot of the window that credits the maker; a click on its text opens the
// maker's web site, or says that it cannot (cannotOpen). Blue in the light theme, near-black in
// the dark one.
class CreditFooter : public QWidget
{
    Q_OBJECT
public:
    static const QString siteName;
    static const QUrl siteAddress;

    CreditFooter(UrlOpener& opener, QWidget* parent = nullptr);

    void setDarkMode(bool dark);
    QWidget* creditLink() const { return link_; }
    void openMakerSite();

signals:
    // « Impossible d'ouvrir https://… dans le navigateur. »
    void cannotOpen(const QString& message);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    UrlOpener& opener_;
    QWidget* link_;
    QColor color_;
};
