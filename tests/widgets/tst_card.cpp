#include "widgets/Card.h"
#include "widgets/Theme.h"

#include <QTest>
#include <cmath>

// Nested cards show their depth by their shade alone: each a shade apart from the card it lies
// on, the top one the theme's own surface, and the text and secondary marks readable on all.
class TestCard : public QObject
{
    Q_OBJECT

    // The WCAG contrast ratio of two opaque colours.
    static double contrast(const QColor& a, const QColor& b)
    {
        const auto luminance = [](const QColor& c) {
            const auto channel = [](double v) {
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
                   0.0722 * channel(c.blueF());
        };
        const double la = luminance(a);
        const double lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

private slots:
    void eachDepthHasAReadableShadeOfItsOwn_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void eachDepthHasAReadableShadeOfItsOwn()
    {
        QFETCH(bool, dark);
        const QPalette palette = Theme::palette(dark);
        QCOMPARE(Card::surface(palette, 0), palette.color(QPalette::Base));
        for (int depth = 0; depth < 12; ++depth) {
            const QColor surface = Card::surface(palette, depth);
            const QByteArray at = "depth " + QByteArray::number(depth);
            QVERIFY2(contrast(palette.color(QPalette::Text), surface) >= 4.5, at);
            QVERIFY2(contrast(palette.color(QPalette::Mid), surface) >= 3, at);
            if (depth > 0)
                QVERIFY2(surface != Card::surface(palette, depth - 1), at);
        }
        for (int depth = 1; depth < 6; ++depth)
            QVERIFY(Card::surface(palette, depth) != Card::surface(palette, depth - 2));
    }
};

QTEST_MAIN(TestCard)
#include "tst_card.moc"
