#include "widgets/FloatingLabelField.h"
#include "widgets/MaterialButton.h"
#include "widgets/Theme.h"
#include "widgets/Typeface.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QToolTip>

// The window's text in Roboto at the theme's pixel sizes, whatever fonts the platform offers
// or prefers per widget class; built natively and for Windows, where it runs on the `windows`
// platform with its own font engine.
class TestTypeface : public QObject
{
    Q_OBJECT

public:
    TestTypeface() { Theme::apply(false); }

private slots:
    void textIsRobotoAtItsSize_data();
    void textIsRobotoAtItsSize();
    void mediumIsDrawnHeavier();
    void textIsSpacedAsDesigned_data();
    void textIsSpacedAsDesigned();
    void nameFieldShowsItsText_data();
    void nameFieldShowsItsText();
    void toolTipsFollowTheTheme_data();
    void toolTipsFollowTheTheme();
};

namespace
{

// Pixels of `image` inside `area` that are nearly as dark as the light theme's text.
int darkPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < 0x60 ? 1 : 0;
    return count;
}

// The ink of `text` drawn black on white in `font`.
qint64 ink(const QFont& font, const QString& text)
{
    QImage image(QFontMetrics(font).size(0, text) + QSize(4, 4), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(image.rect(), Qt::AlignCenter, text);
    p.end();
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += 255 - qGray(image.pixel(x, y));
    return sum;
}

} // namespace

void TestTypeface::textIsRobotoAtItsSize_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("weight");
    const QString regular = QStringLiteral("Roboto");
    const QString medium = QStringLiteral("Roboto Medium");
    QTest::newRow("a label with no font of its own")
        << QStringLiteral("label") << regular << Theme::bodyText << int(QFont::Normal);
    QTest::newRow("the text of a name field")
        << QStringLiteral("field") << regular << Theme::bodyText << int(QFont::Normal);
    QTest::newRow("a button") << QStringLiteral("button") << medium << Theme::buttonText
                              << int(QFont::Medium);
    QTest::newRow("a tool tip") << QStringLiteral("tooltip") << regular << Theme::buttonText
                                << int(QFont::Normal);
}

void TestTypeface::textIsRobotoAtItsSize()
{
    QFETCH(QString, what);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(int, weight);
    QLabel label(QStringLiteral("Répertoire sélectionné : C:/Élèves"));
    FloatingLabelField field(QStringLiteral("Nom du Dossier"), QStringLiteral("Nouveau Dossier"));
    MaterialButton button(QStringLiteral("Créer la Structure"), MaterialButton::Kind::Raised);
    const QFont font = what == "label"    ? label.font()
                       : what == "field"  ? field.lineEdit()->font()
                       : what == "button" ? button.font()
                                          : QToolTip::font();
    const QFontInfo shown(font);
    QCOMPARE(shown.family(), family);
    QCOMPARE(shown.pixelSize(), pixelSize);
    QCOMPARE(shown.weight(), weight);
}

// Buttons and titles are in the Medium face itself, not in Regular under another name.
void TestTypeface::mediumIsDrawnHeavier()
{
    const QString text = QStringLiteral("Créer la Structure");
    const qint64 regular = ink(Typeface::font(Theme::titleText), text);
    const qint64 medium = ink(Typeface::font(Theme::titleText, QFont::Medium), text);
    QVERIFY2(medium * 100 > regular * 108, "Medium text is not heavier than Regular");
}

void TestTypeface::textIsSpacedAsDesigned_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("weight");
    QTest::newRow("a label") << Theme::bodyText << int(QFont::Normal);
    QTest::newRow("a button") << Theme::buttonText << int(QFont::Medium);
    QTest::newRow("a title") << Theme::titleText << int(QFont::Medium);
}

// A line of text is as wide as the type face's own advances make it: an engine that rounds
// each glyph's advance to whole pixels piles up the error and spaces letters unevenly.
void TestTypeface::textIsSpacedAsDesigned()
{
    QFETCH(int, pixelSize);
    QFETCH(int, weight);
    const QString text = QStringLiteral("Sélectionner un Répertoire Racine");
    const QFont shown = Typeface::font(pixelSize, QFont::Weight(weight));
    QFont designed = shown;
    designed.setHintingPreference(QFont::PreferNoHinting);
    const qreal width = QFontMetricsF(shown).horizontalAdvance(text);
    const qreal designedWidth = QFontMetricsF(designed).horizontalAdvance(text);
    QVERIFY2(qAbs(width - designedWidth) < 1.5,
             qPrintable(QStringLiteral("%1 px wide instead of %2").arg(width).arg(designedWidth)));
}

void TestTypeface::nameFieldShowsItsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("Nouveau Dossier");
    QTest::newRow("accents and descenders") << QStringLiteral("Élèves, groupe « Ç »");
}

// The text must be painted inside the line edit, not pushed out of it by the font's metrics.
void TestTypeface::nameFieldShowsItsText()
{
    QFETCH(QString, text);
    FloatingLabelField field(QStringLiteral("Nom du Dossier"), text);
    field.resize(field.sizeHint());
    const QImage image = field.grab().toImage();
    const QRect edit = field.lineEdit()->geometry();
    QVERIFY2(darkPixels(image, edit) > 10 * int(text.size()), "the field's text is not visible");
    field.lineEdit()->clear(); // the label, back inside the field, is lighter than text
    QCOMPARE(darkPixels(field.grab().toImage(), edit), 0);
}

void TestTypeface::toolTipsFollowTheTheme_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestTypeface::toolTipsFollowTheTheme()
{
    QFETCH(bool, dark);
    Theme::apply(dark);
    const QPalette theme = Theme::palette(dark);
    QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), theme.color(QPalette::ToolTipBase));
    QCOMPARE(QToolTip::palette().color(QPalette::ToolTipText), theme.color(QPalette::ToolTipText));
    Theme::apply(false);
}

// The program's own choice of font engine, made before the application exists.
int main(int argc, char* argv[])
{
    Typeface::chooseFontEngine();
    QApplication app(argc, argv);
    TestTypeface test;
    return QTest::qExec(&test);
}
#include "tst_typeface.moc"
