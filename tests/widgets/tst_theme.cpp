/*
 * Measures the theme's colours as numbers and as painted pixels. The contrast function is first
 * checked against known ratios, since the pair test then relies on it to judge each front and back
 * colour against its least ratio. The pairs are built for the light and the dark theme from the
 * palette, the theme's own colour functions and tints mixed by a local helper. The last test
 * applies the theme to the application and samples a real scroll bar, grabbed at both ends of its
 * range.
 */
#include "widgets/Card.h"
#include "widgets/Theme.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

// The theme's colour pairs against WCAG AA, in both themes: 4.5:1 for text, 3:1 for focus
// rings, scroll bar thumbs, the focused row and the bars that must stand out. The fixed palette
// (the item icons, the header and footer bars) and the theme's own primary blue with the
// buttons drawn in it are not ours to change and are not listed.
class TestTheme : public QObject
{
    Q_OBJECT

private slots:
    void ratioIsWcags_data();
    void ratioIsWcags();
    void pairsReachAA_data();
    void pairsReachAA();
    void scrollBarThumbIsMidWithoutArrows_data();
    void scrollBarThumbIsMidWithoutArrows();
};

namespace
{

// The least ratios the rows of pairsReachAA_data ask for: this one for anything read as text, the
// next for shapes such as rings, rails and thumbs.
constexpr qreal text = 4.5;
constexpr qreal control = 3.0;

// `ink` at `alpha` laid over the opaque `ground`, as a tint is painted.
QColor over(const QColor& ink, qreal alpha, const QColor& ground)
{
    // Each channel is mixed apart, on a scale of 0 to 1: black at 0.06 over white gives 0 * 0.06 +
    // 1 * 0.94 = 0.94. The ground must be opaque, as its own alpha is ignored.
    const auto mix = [alpha](qreal a, qreal b) { return a * alpha + b * (1 - alpha); };
    return QColor::fromRgbF(float(mix(ink.redF(), ground.redF())),
                            float(mix(ink.greenF(), ground.greenF())),
                            float(mix(ink.blueF(), ground.blueF())));
}

} // namespace

void TestTheme::ratioIsWcags_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<qreal>("ratio");
    // The two ends of the scale: white on black is (1 + 0.05) / (0 + 0.05) = 21, and a colour on
    // itself is 1.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("same colour") << QColor(0x80, 0x20, 0x40) << QColor(0x80, 0x20, 0x40) << 1.0;
    QTest::newRow("#777 on white, just short of AA")
        << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.4784;
    // The lighter colour comes first here and second in the grey row above, yet both ratios are
    // over 1, so the function must put the lighter one on top itself.
    QTest::newRow("order does not matter")
        << QColor(Qt::white) << QColor(0x21, 0x96, 0xF3) << 3.1243;
}

void TestTheme::ratioIsWcags()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(qreal, ratio);
    // The expected ratios are rounded to four decimals, so they are compared within a tolerance
    // instead of exactly.
    QVERIFY2(qAbs(Theme::contrast(a, b) - ratio) < 0.001,
             qPrintable(QString::number(Theme::contrast(a, b))));
}

void TestTheme::pairsReachAA_data()
{
    QTest::addColumn<QColor>("front");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<qreal>("least");
    for (const bool dark : {false, true}) {
        const QPalette p = Theme::palette(dark);
        const auto c = [&p](QPalette::ColorRole role) { return p.color(role); };
        const QColor page = c(QPalette::Window);
        const QColor card = c(QPalette::Base);
        const QColor field = over(c(QPalette::Text), 0.06, card); // FloatingLabelField's fill
        // A tint of the text colour moves the ground towards the text and so lowers its contrast.
        // That is why text is checked again on the tinted rows and not just on the bare card.
        const QColor focusedRow = over(c(QPalette::Text), 0.10, card);
        // The same tint over the shade of a card at depth 5, where ring, text and token have to
        // stand out from a ground that differs from the top card's.
        const QColor focusedDeepRow = over(c(QPalette::Text), 0.10, Card::surface(p, 5));
        const QColor menuEntry = over(c(QPalette::Text), 0.08, card);
        const QColor primary = c(QPalette::Highlight);
        const QColor onPrimary = c(QPalette::HighlightedText);
        const QColor ring = c(QPalette::Link);
        const QColor header = Theme::barColor(dark);
        const struct {
            const char* what;
            QColor front;
            QColor back;
            qreal least;
        } pairs[] = {
            {"text on the card", c(QPalette::Text), card, text},
            {"text on the page", c(QPalette::WindowText), page, text},
            {"secondary text on the card", c(QPalette::Mid), card, text},
            {"secondary text on the page", c(QPalette::Mid), page, text},
            {"placeholder on a field", c(QPalette::PlaceholderText), field, text},
            {"field label at rest", c(QPalette::Mid), field, text},
            {"field label focused", ring, field, text},
            {"field underline", c(QPalette::Mid), field, control},
            {"link on the page", ring, page, text},
            {"link on the card", ring, card, text},
            {"message", Theme::messageText(dark), Theme::messageBackground(dark), text},
            {"message bar on the page", Theme::messageBackground(dark), page, control},
            {"tool tip", c(QPalette::ToolTipText), c(QPalette::ToolTipBase), text},
            {"failure on the card", Theme::errorColor(dark), card, text},
            {"text of a chip", Theme::chipText(dark), Theme::chipFill(dark), text},
            {"focus ring on the card", ring, card, control},
            {"focus ring on the page", ring, page, control},
            {"focus ring in a raised button", onPrimary, primary, control},
            {"focus ring on the header", Qt::white, header, control},
            {"focused row's ring", ring, focusedRow, control},
            {"text of the focused row", c(QPalette::Text), focusedRow, text},
            {"focused row's ring, deepest card", ring, focusedDeepRow, control},
            {"text of the focused row, deepest card", c(QPalette::Text), focusedDeepRow, text},
            {"active menu entry's ring", ring, menuEntry, control},
            {"text of the active menu entry", c(QPalette::Text), menuEntry, text},
            {"scroll bar thumb on the page", c(QPalette::Mid), page, control},
            {"scroll bar thumb held", c(QPalette::Text), page, control},
            {"token on its pill, count on its badge", Theme::tokenInk(dark), Theme::tokenFill(dark),
             text},
            {"token's outline and badge on the card", Theme::tokenInk(dark), card, control},
            {"token's outline and badge, focused row of the deepest card", Theme::tokenInk(dark),
             focusedDeepRow, control},
        };
        // The theme's name goes into each row's tag, so that the same pair has a tag of its own in
        // each theme and a failure tells which one it is in.
        for (const auto& pair : pairs)
            QTest::addRow("%s: %s", dark ? "dark" : "light", pair.what)
                << pair.front << pair.back << pair.least;
        // Each level's rail on its own card's shade, down to the deepest shades.
        for (int depth = 0; depth < 8; ++depth)
            QTest::addRow("%s: rail of a card %d deep", dark ? "dark" : "light", depth)
                << Theme::depthRail(dark, depth) << Card::surface(Theme::palette(dark), depth)
                << control;
    }
}

void TestTheme::pairsReachAA()
{
    QFETCH(QColor, front);
    QFETCH(QColor, back);
    QFETCH(qreal, least);
    const qreal ratio = Theme::contrast(front, back);
    QVERIFY2(
        ratio >= least,
        qPrintable(
            QStringLiteral("%1 on %2: %3:1").arg(front.name(), back.name()).arg(ratio, 0, 'f', 2)));
}

void TestTheme::scrollBarThumbIsMidWithoutArrows_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// The thumb runs from end to end of the bar when scrolled to either end (no arrow buttons), and
// it is drawn in the palette's Mid on the page's colour.
void TestTheme::scrollBarThumbIsMidWithoutArrows()
{
    QFETCH(bool, dark);
    // Applied before the bar is built, so that its size hint and its painting both come from the
    // theme under test.
    Theme::apply(dark);
    QScrollBar bar(Qt::Vertical);
    // With a range of 300 and a page of 100, the thumb takes 100 / (300 + 100) of the bar: 100 of
    // its 400 pixels, at 0 to 99 when scrolled to the top and 300 to 399 at the bottom.
    bar.setRange(0, 300);
    bar.setPageStep(100);
    bar.resize(bar.sizeHint().width(), 400);
    QCOMPARE(bar.width(), 12);
    const QImage top = bar.grab().toImage();
    bar.setValue(300);
    const QImage bottom = bar.grab().toImage();
    const int x = bar.width() / 2;
    const QPalette p = Theme::palette(dark);
    // Rows 5 and 394 lie five pixels in from either end. An arrow button there would push the
    // thumb inwards, and the sample would miss it.
    QCOMPARE(top.pixelColor(x, 5), p.color(QPalette::Mid));
    QCOMPARE(top.pixelColor(x, 394), p.color(QPalette::Window));
    QCOMPARE(bottom.pixelColor(x, 394), p.color(QPalette::Mid));
    QCOMPARE(bottom.pixelColor(x, 5), p.color(QPalette::Window));
    // Row 50 is within the thumb's length, but one pixel from the bar's side the page's colour
    // must show: the thumb is narrower than the bar.
    QCOMPARE(top.pixelColor(1, 50), p.color(QPalette::Window));
}

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
