/*
 * Checks that a scaled size equals the size times the font's line height over the design height,
 * with a factor of at least one, and that a widget gives the same factor as its font.
 */
#include "ui/layoutmetrics.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTest>
#include <QWidget>

#include <cmath>

namespace Rlg {

// Sizes drawn for a 13-pixel line grow with the font's line and never shrink.
class LayoutMetricsTest : public QObject
{
    Q_OBJECT

private slots:
    void scalesByTheLineHeight_data();
    void scalesByTheLineHeight();
    void followsTheWidgetsFont();
};

void LayoutMetricsTest::scalesByTheLineHeight_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("small") << 6;
    QTest::newRow("as drawn") << 11;
    QTest::newRow("large") << 22;
    QTest::newRow("huge") << 40;
}

void LayoutMetricsTest::scalesByTheLineHeight()
{
    QFETCH(int, pixelSize);
    QFont font;
    font.setPixelSize(pixelSize);
    const double line = QFontMetricsF(font).height();
    const LayoutMetrics metrics(font);
    // A 26-pixel line gives a factor of 2 and turns 19 into 38; a 10-pixel line would give about
    // 0.77, which is raised to 1.
    const double factor = std::max(1.0, line / LayoutMetrics::DesignLineHeight);
    QCOMPARE(metrics.factor(), factor);
    for (int size : {1, 19, 30, 55, 200}) {
        QCOMPARE(metrics.scaled(size), int(std::lround(size * factor)));
        QVERIFY(metrics.scaled(size) >= size);
    }
}

void LayoutMetricsTest::followsTheWidgetsFont()
{
    QWidget widget;
    QFont font = widget.font();
    font.setPixelSize(30);
    widget.setFont(font);
    // The widget's font was set explicitly, so both sides measure the same 30-pixel font.
    QCOMPARE(LayoutMetrics(&widget).factor(), LayoutMetrics(font).factor());
    QVERIFY(LayoutMetrics(&widget).scaled(19) > 19);
}

} // namespace Rlg

QTEST_MAIN(Rlg::LayoutMetricsTest)
#include "layoutmetrics_test.moc"
