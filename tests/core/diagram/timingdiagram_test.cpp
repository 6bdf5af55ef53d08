/*
 * Checks the timing diagram at three stages: the bars that TimingDiagram::build makes from a
 * project, the painter that lays them out and finds them again under a point, and the writer that
 * saves the picture. The bars are compared with figures worked out by hand on a small project and,
 * second by second, with the project's own step view on generated ones. Times are whole seconds on
 * one axis, where the call branch starts late in the cycle and not at zero. Hits are compared by
 * address, so a diagram has to stay in place while its painter is in use.
 */
#include "core/diagram/timingdiagram.h"

#include "core/diagram/picturefile.h"
#include "core/diagram/timingdiagrampainter.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/rlgerror.h"
#include "projectgenerator.h"
#include "sampleprojects.h"
#include "testsupport.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Rlg {

// GoogleTest finds this by argument-dependent lookup, so it must stand in the namespace of
// DiagramBar and not in the unnamed one below.
void PrintTo(const DiagramBar &bar, std::ostream *os)
{
    *os << "{" << bar.State << ", " << bar.Start << ", " << bar.Length
        << (bar.Conflict ? ", C" : "") << "}";
}

namespace {

using Bars = std::vector<DiagramBar>;

// Every second of every step lies in a bar of the step's state and conflict
// mark, and the bars of a row cover their branch without gap or overlap.
void expectBarsEqualStepView(const Project &project, int cycle)
{
    const TimingDiagram diagram = TimingDiagram::build(project, cycle);
    const int workSteps = project.WorkStepCount(true);
    // A failed ASSERT leaves just this helper; the calling test goes on with its next cycle or
    // project.
    ASSERT_EQ(diagram.Steps.size(), size_t(project.TotalStepCount(true)));
    // Counts the rows of the diagram, which leaves out project rows without a head, so it can fall
    // behind row.
    int rowIndex = 0;
    for (int row = 0; row < project.RowCount(); ++row) {
        if (project.HeadAtRow(row) == nullptr) {
            continue;
        }
        const DiagramRow &r = diagram.Rows[size_t(rowIndex)];
        ASSERT_EQ(r.Row, row);
        for (int step = 0; step < project.TotalStepCount(true); ++step) {
            // Steps are numbered straight through, the working ones first and then those of the
            // call branch.
            const bool call = step >= workSteps;
            const int start = project.StepStartTime(step, true, cycle);
            // A negative cycle stands for the minimum durations, as it does in build.
            const int length = cycle < 0 ? project.StepDuration(step, true)
                                         : project.StepCycleDuration(step, cycle, true);
            // Asking second by second works even where one bar spans several steps of the same
            // state. A step of length 0 asks nothing.
            for (int t = start; t < start + length; ++t) {
                const DiagramBar *bar = diagram.barAt(rowIndex, call, t);
                ASSERT_NE(bar, nullptr) << "row " << row << " step " << step << " second " << t;
                EXPECT_EQ(bar->State, project.StepTrendState(step, row, true));
                EXPECT_EQ(bar->Conflict, project.StepConflict(step, row, true));
            }
        }
        for (bool call : {false, true}) {
            const Bars &bars = call ? r.CallBars : r.Bars;
            // Each bar has to begin where the one before it ended. With the positive length this
            // rules out gaps, overlaps and empty bars, and the last end must be that of the
            // branch.
            int at = call ? diagram.CallStart : 0;
            for (const DiagramBar &bar : bars) {
                EXPECT_EQ(bar.Start, at);
                EXPECT_GT(bar.Length, 0);
                at = bar.end();
            }
            EXPECT_EQ(at, call ? diagram.CallEnd : diagram.CycleLength);
        }
        ++rowIndex;
    }
    EXPECT_EQ(size_t(rowIndex), diagram.Rows.size());
}

// Two working phases with two intermediate steps each, and the call branch
// with one call phase (the step view's own hand-checked project).
class TimingDiagramTest : public testing::Test
{
protected:
    // Members are made in this order and destroyed in reverse, so the catalogue outlives the
    // project, whose controller is made from one of its models.
    std::unique_ptr<Catalogue> catalogue = largeCatalogue();
    Project project;
    TController *controller = project.AddController(catalogue->Models.Items(0));

    TTrend *addHead(int headType, const std::vector<std::pair<int, int>> &writes)
    {
        TTrend *head = project.HeadAtRow(project.AddDirection(headType));
        // Each pair is a timing index and its seconds. In the expected bars {3, 3} shows as three
        // seconds in state 3, and {7, 2} as two seconds in state 7.
        for (const auto &[index, value] : writes) {
            head->SetTiming(index, quint8(value));
        }
        return head;
    }

    TTrend *a = addHead(0, {{3, 3}, {7, 2}});
    TTrend *b = addHead(0, {{3, 3}, {7, 2}});
    TTrend *callHead = addHead(8, {{4, 1}});
    TPhase *p1 = project.WorkPhases().first();
    TPhase *p2 = project.AddWorkPhase();
    TPhase *c1 = nullptr;

    void SetUp() override
    {
        p1->SetOpen(a, true);
        p1->SetMinTime(10);
        p2->SetOpen(b, true);
        p2->SetMinTime(20);
        project.SetCallPhasesEnabled(true);
        // Item 0 stands for the way into the call branch; the call phase itself comes after it.
        c1 = project.CallPhases().Items(1);
        c1->SetOpen(b, false);
        c1->SetOpen(a, true);
        c1->SetMinTime(5);
    }
};

TEST_F(TimingDiagramTest, HandCheckedBars)
{
    SetConflict(a, callHead, true);
    // Marks the five seconds from 36 to 41 in which both heads are green. At 41 the call head goes
    // to state 4 and the conflict ends, so the green of a is split there into two bars although
    // its state stays the same.
    const TimingDiagram diagram = TimingDiagram::build(project, -1);
    // The cycle is 10 s of Ф1, 3 s of transition, 20 s of Ф2 and 3 s of transition: 36. The call
    // branch leaves at the end of Ф2, at 10 + 3 + 20 = 33, and takes 3 s in, 5 s of call phase and
    // 1 s back: 42.
    EXPECT_EQ(diagram.CycleLength, 36);
    EXPECT_TRUE(diagram.HasCallBranch);
    EXPECT_EQ(diagram.CallStart, 33);
    EXPECT_EQ(diagram.CallEnd, 42);
    EXPECT_EQ(diagram.Title, QStringLiteral("Минимальные длительности: 36 с/42 с"));

    struct Expected
    {
        Bars work;
        Bars call;
    };
    // a closes after Ф1 (yellow 3 s) and opens into the call phase; the call
    // head is green with a, which conflicts with it, until its advance red.
    const std::vector<Expected> expected = {
        {{{1, 0, 10, false}, {3, 10, 3, false}, {6, 13, 21, false}, {7, 34, 2, false}},
         {{6, 33, 1, false}, {7, 34, 2, false}, {1, 36, 5, true}, {1, 41, 1, false}}},
        {{{6, 0, 11, false}, {7, 11, 2, false}, {1, 13, 20, false}, {3, 33, 3, false}},
         {{3, 33, 3, false}, {6, 36, 6, false}}},
        {{{6, 0, 36, false}}, {{6, 33, 3, false}, {1, 36, 5, true}, {4, 41, 1, false}}},
    };
    ASSERT_EQ(diagram.Rows.size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(diagram.Rows[r].Name, project.HeadName(int(r)));
        EXPECT_EQ(diagram.Rows[r].Bars, expected[r].work);
        EXPECT_EQ(diagram.Rows[r].CallBars, expected[r].call);
    }
    // Intermediate steps have no phase name and are skipped. Ф3 is 7* because the branch counts on
    // from step 4, with 5* and 6* leading in.
    std::vector<std::pair<QString, QString>> phases;
    for (const DiagramStep &step : diagram.Steps) {
        if (!step.Phase.isEmpty()) {
            phases.emplace_back(step.Phase, step.Number);
        }
    }
    const std::vector<std::pair<QString, QString>> expectedPhases
        = {{QStringLiteral("Ф1"), QStringLiteral("1")},
           {QStringLiteral("Ф2"), QStringLiteral("4")},
           {QStringLiteral("Ф3"), QStringLiteral("7*")}};
    EXPECT_EQ(phases, expectedPhases);
    expectBarsEqualStepView(project, -1);
}

TEST_F(TimingDiagramTest, CycleDurationsAndUnknownCycle)
{
    project.NewCycle()->Name = QStringLiteral("Утро");
    p1->SetCycleTime(0, 25);
    c1->SetCycleTime(0, 7);
    const TimingDiagram diagram = TimingDiagram::build(project, 0);
    // Ф1 grows from 10 to 25 s, so the cycle becomes 36 + 15 = 51 and the branch starts at 33 + 15
    // = 48. With 7 s of call phase it ends at 48 + 3 + 7 + 1 = 59. Ф2 has no time set for the
    // cycle and keeps its 20 s.
    EXPECT_EQ(diagram.CycleLength, 51);
    EXPECT_EQ(diagram.CallStart, 48);
    EXPECT_EQ(diagram.CallEnd, 59);
    EXPECT_EQ(diagram.Title, QStringLiteral("Цикл 1 «Утро»: 51 с/59 с"));
    EXPECT_EQ(diagram.Rows[0].Bars.front(), (DiagramBar{1, 0, 25, false}));
    expectBarsEqualStepView(project, 0);

    // The nearest numbers out of range on either side: -1 means the minimum durations and 0 is the
    // one cycle there is. The message counts from 1, so it names -1 and 2.
    for (int cycle : {-2, 1}) {
        try {
            TimingDiagram::build(project, cycle);
            ADD_FAILURE() << "no error for cycle " << cycle;
        } catch (const RlgError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Нет цикла с номером %1").arg(cycle + 1));
        }
    }
}

TEST(TimingDiagram, BarsEqualStepViewOfGeneratedProjects)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        ProjectGenerator generator(seed);
        const CatalogueProject generated = generator.project();
        const Project &project = *generated.project;
        // Starts at -1 for the minimum durations and goes no further than cycle 2; the full
        // project below runs through every cycle it has.
        for (int cycle = -1; cycle < std::min(project.CycleCount(), 3); ++cycle) {
            expectBarsEqualStepView(project, cycle);
        }
    }
    const auto catalogue = sampleCatalogue();
    const auto full = fullProject(*catalogue);
    for (int cycle = -1; cycle < full->CycleCount(); ++cycle) {
        expectBarsEqualStepView(*full, cycle);
    }
}

TEST_F(TimingDiagramTest, PainterHitsTheBarsItDraws)
{
    SetConflict(a, callHead, true);
    const TimingDiagram diagram = TimingDiagram::build(project, -1);
    const TimingDiagramPainter painter(diagram, QFont(), 8);
    for (int r = 0; r < int(diagram.Rows.size()); ++r) {
        for (bool call : {false, true}) {
            const DiagramRow &row = diagram.Rows[size_t(r)];
            // Both choices are lists inside the diagram, so bar is the stored element itself. The
            // hit is compared by address, which a copy would fail.
            for (const DiagramBar &bar : call ? row.CallBars : row.Bars) {
                const TimingDiagramPainter::Hit hit = painter.hitTest(
                    painter.barRect(r, call, bar).center());
                EXPECT_EQ(hit.Bar, &bar);
                EXPECT_EQ(hit.RowIndex, r);
                EXPECT_EQ(hit.CallBranch, call);
            }
        }
    }
    EXPECT_EQ(painter.hitTest(QPointF(1, 1)).Bar, nullptr);
    // CallBars[2] of the first row is {1, 36, 5, true}; the tip gives its start, its end 36 + 5 =
    // 41 and the conflict.
    const TimingDiagramPainter::Hit hit = painter.hitTest(
        painter.barRect(0, true, diagram.Rows[0].CallBars[2]).center());
    EXPECT_EQ(painter.toolTip(hit),
              project.HeadName(0)
                  + QStringLiteral(": Зеленый, с 36 по 41 с (5 с), ветвь ТВП; конфликт: разрешен "
                                   "вместе с конфликтующим направлением"));

    // The picture is as large as the layout and paints the bars' colours.
    QImage image(painter.size().toSize(), QImage::Format_RGB32);
    QPainter p(&image);
    painter.paint(p);
    // Painting has to be finished before the pixels are read.
    p.end();
    const QRectF green = painter.barRect(0, false, diagram.Rows[0].Bars[0]);
    EXPECT_EQ(image.pixelColor(green.center().toPoint()), QColor(0, 170, 0));
    // Bar 3 of the second row is the yellow of b from 33 to 36.
    const QRectF yellow = painter.barRect(1, false, diagram.Rows[1].Bars[3]);
    EXPECT_EQ(image.pixelColor(yellow.center().toPoint()), QColor(255, 200, 0));
}

// Name widths kept from one layout to the next lay the diagram out as
// measuring afresh does, and widths kept in another font are not used.
TEST_F(TimingDiagramTest, KeptNameWidthsLayOutAsFreshOnes)
{
    QFont font;
    font.setPixelSize(13);
    // Made for the font the names are drawn in, while regular is made for the plain font and must
    // be passed over by the layout.
    TextWidths kept(TimingDiagramPainter::nameFont(font));
    TextWidths regular(font);
    const TimingDiagram first = TimingDiagram::build(project, -1);
    const QSizeF fresh = TimingDiagramPainter(first, font).size();
    EXPECT_EQ(TimingDiagramPainter(first, font, 0, 1400, &kept).size(), fresh);
    // The second layout meets widths already kept by the first and must come to the same size.
    EXPECT_EQ(TimingDiagramPainter(first, font, 0, 1400, &kept).size(), fresh);
    EXPECT_EQ(TimingDiagramPainter(first, font, 0, 1400, &regular).size(), fresh);

    // A longer name widens the name column.
    TimingDiagram renamed = first;
    renamed.Rows[0].Name = QStringLiteral("Очень длинное имя направления");
    const QSizeF wider = TimingDiagramPainter(renamed, font).size();
    EXPECT_GT(wider.width(), fresh.width());
    // The widths kept so far belong to the old names, so the new one has to be measured.
    EXPECT_EQ(TimingDiagramPainter(renamed, font, 0, 1400, &kept).size(), wider);
}

TEST_F(TimingDiagramTest, PictureFiles)
{
    const TimingDiagram diagram = TimingDiagram::build(project, -1);
    const TimingDiagramPainter painter(diagram, QFont());
    const auto paint = [&](QPainter &p) {
        painter.paint(p);
    };
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("d.PNG"));
    // The ending is accepted in capitals too. The last argument scales the PNG, here to twice the
    // layout's size each way.
    PictureFile::write(png, painter.size(), diagram.Title, paint, 2);
    EXPECT_EQ(QImage(png).size(), painter.size().toSize() * 2);
    const QString svg = dir.filePath(QStringLiteral("d.svg"));
    PictureFile::write(svg, painter.size(), diagram.Title, paint);
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("<svg"));
    EXPECT_TRUE(text.contains(diagram.Title.toUtf8()));

    const QString gif = dir.filePath(QStringLiteral("d.gif"));
    try {
        PictureFile::write(gif, painter.size(), {}, paint);
        ADD_FAILURE() << "no error";
    } catch (const RlgError &error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Рисунок сохраняется в файл .svg или .png, а не %1").arg(gif));
    }
    // A refused ending must not leave an empty file behind.
    EXPECT_FALSE(QFile::exists(gif));
    // The directories do not exist, and the failure to write has to reach the caller as an error.
    EXPECT_THROW(PictureFile::write(dir.filePath(QStringLiteral("no/such/d.png")),
                                    painter.size(),
                                    {},
                                    paint),
                 RlgError);
}

} // namespace
} // namespace Rlg
