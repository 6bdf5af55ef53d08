/*
 * Pins down the colours and pixel positions of grid cells and menu entries. The colour functions
 * are tested first with values worked out by hand; the cell tests then paint into small images and
 * probe single pixels, and the selected cell takes its expected colours from those same functions.
 * The menu entry is drawn by calling the style directly, so no menu has to be shown.
 */
#include "ui/cellpainting.h"
#include "ui/menustyle.h"

#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QTest>

namespace Rlg {

// The painting conventions: the colour arithmetic, the cells as painted and
// the menu entries' look.
class CellPaintingTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test; one whose name ends in _data only fills the table
    // of rows for its namesake.
    void selectedFillKeepsHueAndLightness_data();
    void selectedFillKeepsHueAndLightness();
    void selectedFillOfPureRed();
    void bevel_data();
    void bevel();
    void gridCellRect_data();
    void gridCellRect();
    void plainCell();
    void selectedCell();
    void menuEntryBackground_data();
    void menuEntryBackground();
};

void CellPaintingTest::selectedFillKeepsHueAndLightness_data()
{
    // Expected values worked out from the HSL formulas (hue, lightness and a
    // saturation of 0.25, back to RGB).
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("expected");
    // Worked through: the lightness is (255 + 234) / 2 = 244.5 of 255. A saturation of 0.25 leaves
    // a spread of 0.25 * 2 * (255 - 244.5) = 5.25 between the strongest and the weakest channel,
    // half on either side: 247.1 and 241.9, rounded to 247 and 242.
    QTest::newRow("controller row") << QColor(255, 234, 234) << QColor(247, 242, 242);
    QTest::newRow("output row") << QColor(221, 255, 255) << QColor(234, 242, 242);
    QTest::newRow("working step") << QColor(234, 255, 234) << QColor(242, 247, 242);
    QTest::newRow("grid line colour") << QColor(0, 60, 115) << QColor(43, 58, 72);
}

void CellPaintingTest::selectedFillKeepsHueAndLightness()
{
    QFETCH(QColor, fill);
    QFETCH(QColor, expected);
    const QColor selected = CellPainting::selectedFill(fill);
    // One step per channel is allowed for rounding on the way to HSL and back.
    QVERIFY2(qAbs(selected.red() - expected.red()) <= 1
                 && qAbs(selected.green() - expected.green()) <= 1
                 && qAbs(selected.blue() - expected.blue()) <= 1,
             qPrintable(selected.name()));
}

// At a lightness of 127.5 the spread is widest: 0.25 * 255 = 63.75, giving 159.4 and 95.6. These
// comparisons are exact, without the tolerance of the table above.
void CellPaintingTest::selectedFillOfPureRed()
{
    // HSL (0°, 25 %, 50 %).
    QCOMPARE(CellPainting::selectedFill(QColor(255, 0, 0)), QColor(159, 96, 96));
    // White and greys have no hue; they stay as they are.
    QCOMPARE(CellPainting::selectedFill(Qt::white), QColor(Qt::white));
    QCOMPARE(CellPainting::selectedFill(QColor(128, 128, 128)), QColor(128, 128, 128));
}

void CellPaintingTest::bevel_data()
{
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("light");
    QTest::addColumn<QColor>("dark");
    // The expected values fit a factor of 1.55 per channel, multiplied for the light edge and
    // divided for the dark one, fractions dropped: 100 gives 155 and 64. Red would reach 310 and
    // stops at 255.
    QTest::newRow("capped") << QColor(200, 100, 20) << QColor(255, 155, 31) << QColor(129, 64, 12);
    QTest::newRow("white") << QColor(255, 255, 255) << QColor(255, 255, 255)
                           << QColor(164, 164, 164);
    QTest::newRow("black") << QColor(0, 0, 0) << QColor(0, 0, 0) << QColor(0, 0, 0);
    // 164 * 1.55 = 254.2 stays under the cap, while 165 gives 255.75, which is 255 whether cut off
    // or capped.
    QTest::newRow("just below the cap")
        << QColor(164, 165, 1) << QColor(254, 255, 1) << QColor(105, 106, 0);
}

void CellPaintingTest::bevel()
{
    QFETCH(QColor, fill);
    QFETCH(QColor, light);
    QFETCH(QColor, dark);
    QCOMPARE(CellPainting::bevelLight(fill), light);
    QCOMPARE(CellPainting::bevelDark(fill), dark);
}

void CellPaintingTest::gridCellRect_data()
{
    QTest::addColumn<bool>("lastColumn");
    QTest::addColumn<bool>("lastRow");
    QTest::addColumn<QRect>("expected");
    // A cell that has a neighbour grows by one pixel towards it: 31 wide from x = 10 ends on x =
    // 40, the first pixel column of an adjoining cell, so their frames can share one line. The
    // last column and the last row keep their size.
    QTest::newRow("inner") << false << false << QRect(10, 20, 31, 19);
    QTest::newRow("last column") << true << false << QRect(10, 20, 30, 19);
    QTest::newRow("last row") << false << true << QRect(10, 20, 31, 18);
    QTest::newRow("corner") << true << true << QRect(10, 20, 30, 18);
}

void CellPaintingTest::gridCellRect()
{
    QFETCH(bool, lastColumn);
    QFETCH(bool, lastRow);
    QFETCH(QRect, expected);
    QCOMPARE(CellPainting::gridCellRect(QRect(10, 20, 30, 18), lastColumn, lastRow), expected);
}

void CellPaintingTest::plainCell()
{
    QImage image(20, 10, QImage::Format_RGB32);
    // Black is none of the expected colours, so a pixel left unpainted fails the test.
    image.fill(Qt::black);
    QPainter painter(&image);
    CellPainting::paintPlainCell(painter, QRect(0, 0, 20, 10), QColor(255, 234, 234));
    painter.end();
    QCOMPARE(image.pixelColor(0, 0), QColor(0, 60, 115));
    // A QRect of 20 by 10 at the origin ends at pixel (19, 9), so the two corners cover all four
    // sides of the frame.
    QCOMPARE(image.pixelColor(19, 9), QColor(0, 60, 115));
    QCOMPARE(image.pixelColor(10, 5), QColor(255, 234, 234));
}

void CellPaintingTest::selectedCell()
{
    const QColor fill(221, 255, 255);
    const QColor selected = CellPainting::selectedFill(fill);
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // The cell gets the plain fill and derives the selected one itself; passing selected here
    // would reduce the saturation twice.
    CellPainting::paintSelectedCell(painter, QRect(0, 0, 20, 10), fill);
    painter.end();
    QCOMPARE(image.pixelColor(0, 0), QColor(0, 0, 255));
    QCOMPARE(image.pixelColor(19, 9), QColor(0, 0, 255));
    // The bevel lies one pixel inside the blue frame: light along the top (y = 1) and left (x =
    // 1), dark along the bottom (y = 8) and right (x = 18).
    QCOMPARE(image.pixelColor(5, 1), CellPainting::bevelLight(selected));
    QCOMPARE(image.pixelColor(1, 5), CellPainting::bevelLight(selected));
    QCOMPARE(image.pixelColor(5, 8), CellPainting::bevelDark(selected));
    QCOMPARE(image.pixelColor(18, 5), CellPainting::bevelDark(selected));
    QCOMPARE(image.pixelColor(10, 5), selected);
}

void CellPaintingTest::menuEntryBackground_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("background");
    QTest::newRow("plain") << false << true << QColor(238, 238, 238);
    QTest::newRow("selected") << true << true << QColor(56, 110, 244);
    // A disabled entry keeps the plain background even under the selection.
    QTest::newRow("selected but disabled") << true << false << QColor(238, 238, 238);
}

void CellPaintingTest::menuEntryBackground()
{
    QFETCH(bool, selected);
    QFETCH(bool, enabled);
    QFETCH(QColor, background);

    // Declared before the menu, so it is destroyed after the menu that it is applied to.
    MenuStyle style;
    QMenu menu;
    style.apply(&menu);
    QStyleOptionMenuItem option;
    option.initFrom(&menu);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = QStringLiteral("Создать\tCtrl+N");
    option.rect = QRect(0, 0, 200, 22);
    // initFrom() has filled in the state from the menu widget; it is cleared so that only the
    // flags of the data row count.
    option.state = QStyle::State_None;
    if (enabled) {
        option.state |= QStyle::State_Enabled;
    }
    if (selected) {
        option.state |= QStyle::State_Selected;
    }
    QImage image(200, 22, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    style.drawControl(QStyle::CE_MenuItem, &option, &painter, &menu);
    painter.end();
    // The image column on the left stays background.
    QCOMPARE(image.pixelColor(2, 2), background);
    // The last pixel of the 200 by 22 entry: the background has to reach the far corner.
    QCOMPARE(image.pixelColor(199, 21), background);
}

} // namespace Rlg

// Creates the application object before the tests run; the QMenu above cannot be made without one.
QTEST_MAIN(Rlg::CellPaintingTest)
#include "cellpainting_test.moc"
