#include "ui/grid/gridview.h"

#include "ui/cellpainting.h"
#include "ui/controls/tvxintedit.h"
#include "ui/controls/tvxintspin.h"
#include "ui/grid/celleditor.h"
#include "ui/grid/gridroles.h"
#include "ui/layoutmetrics.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

namespace Rlg {

namespace {

constexpr int Rows = 12;
constexpr int Columns = 10;
const QColor HeaderFill(221, 255, 255);

QIcon solidIcon(const QColor &color)
{
    QPixmap pixmap(8, 8);
    pixmap.fill(color);
    return QIcon(pixmap);
}

} // namespace

// The grid every page builds on: its layout by the scroll-bar rules, fixed
// rows and columns, spans, the painting of cells from their roles at any
// screen scaling, clicks, and the one in-place editor, all over a plain
// QStandardItemModel.
class GridViewTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void placesByTheScrollBarRules_data();
    void placesByTheScrollBarRules();
    void fixedCellsStayWhileTheRestScrolls();
    void spansJoinCells();
    void sizesFollowTheFont();
    void paintsCellsFromTheirRoles();
    void linesAreWholeDevicePixels_data();
    void linesAreWholeDevicePixels();
    void clicksReportTheCell();
    void spinEditorWritesEveryChange();
    void editorTakesTypedTextWhenTheFocusLeaves();
    void oneEditorAtATime();
    void editorGoesWithItsCell();
    void editorFollowsItsCellWhenScrolling();

private:
    QImage render(qreal ratio = 1.0) const;
    QPoint cellCentre(int row, int column) const;

    QWidget *m_host = nullptr;
    QStandardItemModel *m_model = nullptr;
    GridView *m_view = nullptr;
};

void GridViewTest::init()
{
    m_host = new QWidget;
    m_host->resize(800, 600);
    m_model = new QStandardItemModel(Rows, Columns, m_host);
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            // Shown and edited alike: row * 100 + column.
            auto *item = new QStandardItem;
            item->setData(row * 100 + column, Qt::EditRole);
            if (row < 2 || column == 0) {
                item->setBackground(HeaderFill);
            }
            m_model->setItem(row, column, item);
        }
    }
    m_view = new GridView(m_host);
    m_view->setModel(m_model);
    m_view->setRowHeight(18);
    m_view->setColumnWidths({50}, 30);
    m_view->setFixedRowCount(2);
    m_view->setFixedColumnCount(1);
    m_view->placeIn(QRect(5, 5, 790, 590));
    m_host->show();
    m_host->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_host));
}

void GridViewTest::cleanup()
{
    delete m_host;
    m_host = nullptr;
}

QImage GridViewTest::render(qreal ratio) const
{
    QImage image(m_view->viewport()->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    m_view->viewport()->render(&image);
    return image;
}

QPoint GridViewTest::cellCentre(int row, int column) const
{
    return m_view->cellRect(row, column).center();
}

void GridViewTest::placesByTheScrollBarRules_data()
{
    // The area: the content's size plus these pixels, plus a scroll bar's
    // size where a row says so.
    QTest::addColumn<int>("extraWidth");
    QTest::addColumn<bool>("barWide");
    QTest::addColumn<int>("extraHeight");
    QTest::addColumn<bool>("barHigh");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::newRow("room to spare") << 40 << false << 40 << false << false << false;
    QTest::newRow("exactly") << 0 << false << 0 << false << false << false;
    QTest::newRow("too narrow") << -1 << false << 0 << true << true << false;
    QTest::newRow("too low") << 0 << true << -1 << false << false << true;
    QTest::newRow("too narrow, and its bar makes it too low")
        << -1 << false << -1 << true << true << true;
    QTest::newRow("too low, and its bar makes it too narrow")
        << -1 << true << -1 << false << true << true;
    QTest::newRow("both") << -10 << false << -10 << false << true << true;
}

void GridViewTest::placesByTheScrollBarRules()
{
    QFETCH(int, extraWidth);
    QFETCH(bool, barWide);
    QFETCH(int, extraHeight);
    QFETCH(bool, barHigh);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    const QSize content = m_view->contentSize();
    const int barWidth = m_view->verticalScrollBar()->sizeHint().width();
    const int barHeight = m_view->horizontalScrollBar()->sizeHint().height();
    const QRect area(7,
                     9,
                     content.width() + extraWidth + (barWide ? barWidth : 0),
                     content.height() + extraHeight + (barHigh ? barHeight : 0));
    m_view->verticalScrollBar()->setValue(1);
    m_view->placeIn(area);

    QCOMPARE(m_view->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, horizontal);
    QCOMPARE(m_view->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, vertical);
    const QSize expected(std::min(area.width(), content.width() + (vertical ? barWidth : 0)),
                         std::min(area.height(), content.height() + (horizontal ? barHeight : 0)));
    QCOMPARE(m_view->geometry(), QRect(area.topLeft(), expected));
    // Without a bar the view shows everything from its first row or column.
    if (!vertical) {
        QCOMPARE(m_view->verticalScrollBar()->maximum(), 0);
    }
    if (!horizontal) {
        QCOMPARE(m_view->horizontalScrollBar()->maximum(), 0);
    }
}

void GridViewTest::fixedCellsStayWhileTheRestScrolls()
{
    m_view->placeIn(QRect(0, 0, 200, 120));
    const int height = m_view->rowHeight();
    const int first = m_view->columnWidth(0);
    const int width = m_view->columnWidth(1);
    QCOMPARE(first, LayoutMetrics(m_view).scaled(50));
    QCOMPARE(m_view->contentSize(), QSize(first + (Columns - 1) * width, Rows * height));

    m_view->horizontalScrollBar()->setValue(width + 3);
    m_view->verticalScrollBar()->setValue(height + 2);
    // Fixed rows and columns stay, the others move.
    QCOMPARE(m_view->cellRect(0, 0), QRect(0, 0, first, height));
    QCOMPARE(m_view->cellRect(1, 4), QRect(first + 3 * width - width - 3, height, width, height));
    QCOMPARE(m_view->cellRect(5, 0), QRect(0, 5 * height - height - 2, first, height));
    QCOMPARE(m_view->cellRect(5, 4), QRect(first + 2 * width - 3, 4 * height - 2, width, height));

    // A point finds the cell in whatever region it lies.
    for (const QPoint &cell : {QPoint(0, 0), QPoint(4, 1), QPoint(0, 5), QPoint(4, 5)}) {
        const QModelIndex index = m_view->indexAt(cellCentre(cell.y(), cell.x()));
        QCOMPARE(QPoint(index.column(), index.row()), cell);
    }
    // Under the fixed rows, a scrolled-away row is not hit.
    QCOMPARE(m_view->indexAt(QPoint(first + 1, 2 * height + 1)).row(), 2 + 1);

    // scrollTo brings a hidden cell out from under the fixed ones.
    m_view->scrollTo(m_model->index(2, 1));
    QCOMPARE(m_view->cellRect(2, 1).topLeft(), QPoint(first, 2 * height));
    m_view->scrollTo(m_model->index(Rows - 1, Columns - 1));
    QVERIFY(m_view->viewport()->rect().contains(m_view->cellRect(Rows - 1, Columns - 1)));
}

void GridViewTest::spansJoinCells()
{
    m_view->setSpans({{0, 0, 2, 1}, {0, 1, 1, 3}});
    const int height = m_view->rowHeight();
    const int first = m_view->columnWidth(0);
    const int width = m_view->columnWidth(1);
    QCOMPARE(m_view->cellRect(1, 0), QRect(0, 0, first, 2 * height));
    QCOMPARE(m_view->cellRect(0, 2), QRect(first, 0, 3 * width, height));
    QCOMPARE(m_view->visualRect(m_model->index(0, 1)), QRect(first, 0, 3 * width, height));
    // A covered cell still answers for itself.
    QCOMPARE(m_view->indexAt(cellCentre(0, 3)), m_model->index(0, 2));
    QCOMPARE(m_view->spanAt(0, 4), nullptr);

    // The anchor paints the whole span: no line where the covered cells
    // would have theirs.
    const QImage image = render();
    QCOMPARE(image.pixelColor(first + width, height / 4), HeaderFill);
    QCOMPARE(image.pixelColor(first + 3 * width, height / 4), CellPainting::gridLineColor());
}

void GridViewTest::sizesFollowTheFont()
{
    QSignalSpy resized(m_view, &GridView::contentSizeChanged);
    // Measured in the small font first: the width kept for the text must
    // not outlive the font.
    const QString text = QStringLiteral("Контроль");
    const int small = m_view->fittingWidth({text});
    QFont font = m_view->font();
    font.setPixelSize(30);
    m_view->setFont(font);
    QVERIFY(resized.count() >= 1);
    const LayoutMetrics metrics(font);
    QVERIFY(metrics.factor() > 1.5);
    QCOMPARE(m_view->rowHeight(), metrics.scaled(18));
    QCOMPARE(m_view->columnWidth(0), metrics.scaled(50));
    QVERIFY(m_view->rowHeight() > QFontMetrics(font).height());

    // A page's minimum widens a column beyond the scaled design width.
    m_view->setMinimumColumnWidths({0, 500}, 0);
    QCOMPARE(m_view->columnWidth(1), 500);
    QCOMPARE(m_view->columnWidth(2), metrics.scaled(30));
    QVERIFY(m_view->fittingWidth({text}) > QFontMetrics(font).horizontalAdvance(text));
    QVERIFY(m_view->fittingWidth({text}) > small);
    // Asked for in another font, the text is measured in that one.
    QFont bold = font;
    bold.setBold(true);
    QCOMPARE(m_view->fittingWidth({text}, bold) - m_view->fittingWidth({text}),
             QFontMetrics(bold).horizontalAdvance(text)
                 - QFontMetrics(font).horizontalAdvance(text));
}

void GridViewTest::paintsCellsFromTheirRoles()
{
    const QColor bodyFill = m_view->palette().color(QPalette::Base);
    m_model->item(3, 2)->setData(CellPainting::redMarkColor(), GridRole::CheckMarkRole);
    m_model->item(3, 2)->setText({});
    m_model->item(4, 2)->setData(solidIcon(Qt::green), GridRole::StretchedImageRole);
    m_model->item(4, 2)->setText({});
    m_model->item(5, 0)->setData(solidIcon(Qt::magenta), Qt::DecorationRole);
    m_model->item(5, 0)->setData(3, GridRole::ImageMarginRole);
    m_model->item(5, 0)->setText({});
    // Row 6 selected, its cell in column 3 framed.
    m_view->setFramesCurrentCell(true);
    m_view->selectionModel()->select(QItemSelection(m_model->index(6, 0), m_model->index(6, 9)),
                                     QItemSelectionModel::Select);
    m_view->selectionModel()->setCurrentIndex(m_model->index(6, 3), QItemSelectionModel::NoUpdate);

    const QImage image = render();
    auto at = [&](int row, int column, int dx, int dy) {
        const QRect cell = m_view->cellRect(row, column);
        return image.pixelColor(cell.left() + dx, cell.top() + dy);
    };
    const QRect cell = m_view->cellRect(3, 2);
    // Fills and the shared frame lines.
    QCOMPARE(at(0, 0, 2, 2), HeaderFill);
    QCOMPARE(at(3, 3, 2, 2), bodyFill);
    QCOMPARE(at(3, 3, 0, 5), CellPainting::gridLineColor());
    QCOMPARE(at(3, 3, 5, 0), CellPainting::gridLineColor());
    // The check mark: red strokes in the middle of the cell, none at its
    // edges.
    bool red = false;
    for (int x = cell.left() + 2; x < cell.right() - 1; ++x) {
        for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y) {
            const QColor pixel = image.pixelColor(x, y);
            red = red || (pixel.red() > 200 && pixel.green() < 100);
        }
    }
    QVERIFY(red);
    // The stretched picture covers the cell within its frame.
    QCOMPARE(at(4, 2, 1, 1), QColor(Qt::green));
    QCOMPARE(at(4, 2, cell.width() - 1, cell.height() - 1), QColor(Qt::green));
    QCOMPARE(at(4, 2, 0, 5), CellPainting::gridLineColor());
    // The right-edge image stands 3 (design) pixels in from the right.
    const int margin = LayoutMetrics(m_view).scaled(3);
    const QRect imageCell = m_view->cellRect(5, 0);
    QCOMPARE(image.pixelColor(imageCell.right() - margin, imageCell.center().y()),
             QColor(Qt::magenta));
    QCOMPARE(image.pixelColor(imageCell.right() - margin - 8, imageCell.center().y()), HeaderFill);
    // The selected row in the selected style, its current cell framed twice.
    QCOMPARE(at(6, 5, 0, 5), CellPainting::selectedFrameColor());
    QCOMPARE(at(6, 5, 4, 4), CellPainting::selectedFill(bodyFill));
    QCOMPARE(at(6, 3, 1, 5), CellPainting::selectedFrameColor());
    QCOMPARE(at(6, 5, 1, 5), CellPainting::bevelLight(CellPainting::selectedFill(bodyFill)));
}

void GridViewTest::linesAreWholeDevicePixels_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("lineWidth");
    QTest::newRow("100 %") << 1.0 << 1;
    QTest::newRow("125 %") << 1.25 << 1;
    QTest::newRow("150 %") << 1.5 << 1;
    QTest::newRow("200 %") << 2.0 << 2;
}

void GridViewTest::linesAreWholeDevicePixels()
{
    QFETCH(qreal, ratio);
    QFETCH(int, lineWidth);
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            m_model->item(row, column)->setText({});
        }
    }
    const QImage image = render(ratio);
    // Along a row of the body, every run of line colour is equally thick,
    // and there is one per column boundary.
    const int y = qRound((m_view->cellRect(5, 1).top() + 6) * ratio);
    QList<int> runs;
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == CellPainting::gridLineColor()) {
            ++run;
        } else if (run > 0) {
            runs << run;
            run = 0;
        }
    }
    if (run > 0) {
        runs << run;
    }
    QCOMPARE(runs.size(), Columns + 1);
    for (int width : runs) {
        QCOMPARE(width, lineWidth);
    }
}

void GridViewTest::clicksReportTheCell()
{
    m_view->placeIn(QRect(0, 0, 200, 120));
    m_view->verticalScrollBar()->setValue(m_view->rowHeight() * 3);
    QSignalSpy pressed(m_view, &GridView::cellPressed);
    QTest::mouseClick(m_view->viewport(), Qt::RightButton, {}, cellCentre(6, 2));
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.at(0).at(0).value<QModelIndex>(), m_model->index(6, 2));
    QCOMPARE(pressed.at(0).at(1).value<Qt::MouseButton>(), Qt::RightButton);
    QVERIFY(m_view->hasFocus());
    // Clicking selects nothing by itself: the page decides.
    QVERIFY(!m_view->selectionModel()->hasSelection());
    // The second click of a double click counts as a click.
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
    QVERIFY(pressed.count() >= 2);
    QCOMPARE(pressed.last().at(0).value<QModelIndex>(), m_model->index(1, 0));
}

void GridViewTest::spinEditorWritesEveryChange()
{
    CellEditor *editor = m_view->cellEditor();
    TvxIntSpin *spin = editor->openSpin(m_model->index(4, 3), 0, 999, QStringLiteral("с"));
    QVERIFY(editor->isOpen());
    QCOMPARE(spin->parentWidget(), m_view->viewport());
    QCOMPARE(spin->position(), 403);
    QCOMPARE(spin->suffix(), QStringLiteral("с"));
    QCOMPARE(spin->borderColor(), QColor(0, 0, 255));
    QVERIFY(!spin->isCtrl3D());
    QTRY_VERIFY(spin->edit()->hasFocus());
    // One pixel inside the cell, wider where "999 с" would not fit.
    const QRect cell = m_view->cellRect(4, 3);
    QCOMPARE(spin->geometry().topLeft(), cell.topLeft() + QPoint(1, 1));
    QCOMPARE(spin->height(), cell.height() - 2);
    QVERIFY(spin->width() >= cell.width() - 2);

    QTest::keyClick(spin->edit(), Qt::Key_Up);
    QCOMPARE(m_model->index(4, 3).data(Qt::EditRole).toInt(), 404);
    QTest::keyClick(spin->edit(), Qt::Key_Down);
    QCOMPARE(m_model->index(4, 3).data(Qt::EditRole).toInt(), 403);
    spin->edit()->selectAll();
    QTest::keyClicks(spin->edit(), QStringLiteral("17"));
    // Typed digits are taken on Enter; the editor stays.
    QCOMPARE(m_model->index(4, 3).data(Qt::EditRole).toInt(), 403);
    QTest::keyClick(spin->edit(), Qt::Key_Return);
    QCOMPARE(m_model->index(4, 3).data(Qt::EditRole).toInt(), 17);
    QVERIFY(editor->isOpen());
}

void GridViewTest::editorTakesTypedTextWhenTheFocusLeaves()
{
    CellEditor *editor = m_view->cellEditor();
    QSignalSpy closed(editor, &CellEditor::closed);
    TvxIntSpin *spin = editor->openSpin(m_model->index(4, 3), 0, 999);
    QPointer<QWidget> widget = spin;
    QTRY_VERIFY(spin->edit()->hasFocus());
    spin->edit()->selectAll();
    QTest::keyClicks(spin->edit(), QStringLiteral("42"));
    // A click on another cell: the grid takes the focus.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, cellCentre(7, 7));
    QCOMPARE(m_model->index(4, 3).data(Qt::EditRole).toInt(), 42);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!editor->isOpen());
    QTRY_VERIFY(widget.isNull());
    QVERIFY(m_view->hasFocus());
}

void GridViewTest::oneEditorAtATime()
{
    CellEditor *editor = m_view->cellEditor();
    QPointer<QWidget> spin = editor->openSpin(m_model->index(4, 3), 0, 999);
    QLineEdit *text = editor->openText(m_model->index(5, 0));
    QVERIFY(spin->isHidden());
    QTRY_VERIFY(spin.isNull());
    QCOMPARE(editor->editor(), text);
    QCOMPARE(text->text(), QStringLiteral("500"));
    QCOMPARE(text->selectedText(), QStringLiteral("500"));
    // A text box writes on every edit.
    QTest::keyClicks(text, QStringLiteral("ab"));
    QCOMPARE(m_model->index(5, 0).data().toString(), QStringLiteral("ab"));
}

void GridViewTest::editorGoesWithItsCell()
{
    CellEditor *editor = m_view->cellEditor();
    QPointer<TvxIntSpin> spin = editor->openSpin(m_model->index(4, 3), 0, 999);
    QTRY_VERIFY(spin->edit()->hasFocus());
    spin->edit()->selectAll();
    QTest::keyClicks(spin->edit(), QStringLiteral("77"));
    m_model->removeRow(4);
    QVERIFY(!editor->isOpen());
    QTRY_VERIFY(spin.isNull());
    // Nothing was written into the row that took the removed one's place.
    QCOMPARE(m_model->index(4, 3).data(Qt::EditRole).toInt(), 503);
    QVERIFY(m_view->hasFocus());
}

void GridViewTest::editorFollowsItsCellWhenScrolling()
{
    m_view->placeIn(QRect(0, 0, 200, 120));
    CellEditor *editor = m_view->cellEditor();
    TvxIntSpin *spin = editor->openSpin(m_model->index(8, 4), 0, 9);
    m_view->verticalScrollBar()->setValue(m_view->rowHeight() * 2);
    m_view->horizontalScrollBar()->setValue(m_view->columnWidth(1));
    QCOMPARE(spin->geometry().topLeft(), m_view->cellRect(8, 4).topLeft() + QPoint(1, 1));
}

} // namespace Rlg

QTEST_MAIN(Rlg::GridViewTest)
#include "gridview_test.moc"
