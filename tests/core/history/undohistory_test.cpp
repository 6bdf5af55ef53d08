#include "core/history/undohistory.h"

#include "core/io/projectfile/projectfilereader.h"
#include "core/io/projectfile/projectfilewriter.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/tphase.h"
#include "core/model/ttrend.h"
#include "core/scheme/scheme.h"
#include "core/scheme/schemecolouring.h"
#include "core/scheme/tvxarrow.h"
#include "core/scheme/tvxtrendlabel.h"
#include "projectgenerator.h"
#include "sampleprojects.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUndoStack>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

// A history over a project whose restored projects the fixture keeps, as
// the window does.
struct HistoryFixture
{
    std::unique_ptr<Catalogue> catalogue;
    std::unique_ptr<Project> project;
    UndoHistory history;

    explicit HistoryFixture(CatalogueProject start)
        : catalogue(std::move(start.catalogue))
        , project(std::move(start.project))
        , history(*catalogue)
    {
        history.setInstaller([this](std::unique_ptr<Project> restored) {
            return std::exchange(project, std::move(restored));
        });
        history.reset(project.get());
    }

    QByteArray bytes() const { return UndoHistory::snapshot(*project); }
};

CatalogueProject sample()
{
    CatalogueProject p{sampleCatalogue(), nullptr};
    p.project = fullProject(*p.catalogue);
    return p;
}

// One random edit of the kinds the window makes, reported as the window
// reports it; returns its merge key (values typed in place have one).
QString randomEdit(ProjectGenerator &random, Project &project)
{
    const int rows = project.RowCount();
    QString key;
    const auto edited = [&](const char16_t *text, QString mergeKey = {}) {
        key = std::move(mergeKey);
        project.Edited(QString::fromUtf16(text), key);
    };
    switch (random.below(13)) {
    case 0:
        project.Name = project.Name.left(random.below(12)) + QString::number(random.below(10));
        edited(u"Изменить наименование", QStringLiteral("name"));
        break;
    case 1:
        project.SystemID = quint8(1 + random.below(255));
        edited(u"Изменить системный идентификатор", QStringLiteral("system"));
        break;
    case 2:
        if (rows > 0) {
            const int row = random.below(rows);
            project.HeadAtRow(row)->SetTiming(2 + random.below(3), quint8(random.below(20)));
            edited(u"Изменить длительность", QStringLiteral("timing %1").arg(row));
        }
        break;
    case 3:
        if (project.HasFreeOutput()) {
            project.AddDirection(random.below(5));
            edited(u"Добавить направление");
        }
        break;
    case 4:
        if (project.DirectionCount() > 0) {
            project.DeleteDirection(random.below(project.DirectionCount()));
            edited(u"Удалить направление");
        }
        break;
    case 5:
        if (rows > 1) {
            TTrend *a = project.HeadAtRow(random.below(rows));
            TTrend *b = project.HeadAtRow(random.below(rows));
            if (a != b) {
                SetConflict(a, b, !IsConflict(a, b));
                edited(u"Изменить конфликт");
            }
        }
        break;
    case 6:
        if (rows > 0) {
            TPhase *phase = project.WorkPhases().Items(random.below(project.WorkPhases().Count()));
            TTrend *head = project.HeadAtRow(random.below(rows));
            if (head->IsEditable()) {
                phase->SetOpen(head, !phase->IsOpen(head));
                edited(u"Изменить фазу");
            }
        }
        break;
    case 7:
        project.NewCycle();
        edited(u"Новый цикл");
        break;
    case 8:
        if (rows > 0) {
            // As the scheme editor adds one: named after its row, which it
            // leads.
            const int row = random.below(rows);
            auto label = std::make_unique<TvxTrendLabel>();
            label->SetText(project.HeadName(row));
            TvxSchemeObject *added = project.scheme().addObject(std::move(label), row);
            project.scheme().fileObject(added, row, 0);
            edited(u"Добавить надпись");
        }
        break;
    case 9:
        if (project.CycleCount() > 0) {
            const int cycle = random.below(project.CycleCount());
            const int phase = random.below(project.PhaseCount());
            project.PhaseByIndex(phase)->SetCycleTime(cycle, quint8(1 + random.below(90)));
            edited(u"Изменить длительность", QStringLiteral("cycle %1 %2").arg(cycle).arg(phase));
        }
        break;
    case 10: {
        TDayPlan *plan = project.DayPlanByIndex(random.below(project.DayPlans().Count()));
        if (plan->AddEntryAfter(random.below(plan->ItemCount()))) {
            edited(u"Добавить переключение");
        }
        break;
    }
    case 11: {
        TDayPlan *plan = project.DayPlanByIndex(random.below(project.DayPlans().Count()));
        if (plan->ItemCount() > 1) {
            plan->DeleteItem(random.below(plan->ItemCount()));
            edited(u"Удалить переключение");
        }
        break;
    }
    case 12: {
        TDayPlan *plan = project.DayPlanByIndex(random.below(project.DayPlans().Count()));
        const int choice = random.below(project.CycleCount() + 2);
        plan->SetEntryCycle(random.below(plan->ItemCount()),
                            choice == 0   ? project.CycleOS()
                            : choice == 1 ? project.CycleZhM()
                                          : project.CycleByIndex(choice - 2));
        edited(u"Изменить цикл");
        break;
    }
    }
    return key;
}

// A state the edits made: the project file's bytes, and the merge key of
// the step that made it.
struct State
{
    QByteArray bytes;
    QString mergeKey;
};

State stateOf(const Project &project, QString mergeKey = {})
{
    return {UndoHistory::snapshot(project), std::move(mergeKey)};
}

// The bytes as a project read from them writes them. A head's timing
// values at indexes its type does not edit come back as the ordering rule
// demands, not always as stored, so a state reached by undo is compared in
// this form; whatever else the edits reach reads back byte for byte.
QByteArray readBack(const Catalogue &catalogue, const QByteArray &bytes)
{
    ProjectFileReader reader(catalogue, QString());
    const QByteArray written = UndoHistory::snapshot(*reader.read(bytes));
    if (reader.keptEveryValue()) {
        EXPECT_EQ(written, bytes) << "a state that does not survive saving and reopening";
    }
    return written;
}

class UndoHistoryRandomTest : public testing::TestWithParam<unsigned>
{};

// Whatever the edits, undoing them one by one passes back through every
// step's state to the start byte for byte (a sound project each time), and
// redoing them passes forward to the end. Consecutive edits of one typed
// value are one step, and one typed back to where it was leaves none.
TEST_P(UndoHistoryRandomTest, UndoAndRedoRetraceEveryStep)
{
    ProjectGenerator random(GetParam());
    HistoryFixture f(random.project());
    std::vector<State> states{stateOf(*f.project)};
    const int edits = 12 + random.below(12);
    // The user pauses now and then: the next undo and redo are built ahead
    // of some steps and read by others.
    const auto maybePause = [&] {
        if (random.below(3) == 0) {
            f.history.prepareSteps();
        }
    };
    for (int i = 0; i < edits; ++i) {
        maybePause();
        const QString key = randomEdit(random, *f.history.project());
        ASSERT_EQ(f.project.get(), f.history.project());
        State now = stateOf(*f.project, key);
        readBack(*f.catalogue, now.bytes);
        if (now.bytes == states.back().bytes) {
            continue;
        }
        if (states.size() > 1 && !key.isEmpty() && states.back().mergeKey == key) {
            states.back() = std::move(now);
            if (states.back().bytes == states[states.size() - 2].bytes) {
                states.pop_back();
            }
        } else {
            states.push_back(std::move(now));
        }
    }
    ASSERT_EQ(f.history.stack()->count(), int(states.size()) - 1);
    EXPECT_EQ(f.project->Modified, states.size() > 1);
    EXPECT_FALSE(f.history.canRedo());

    for (size_t step = states.size() - 1; step > 0; --step) {
        maybePause();
        ASSERT_TRUE(f.history.undo());
        ASSERT_EQ(f.bytes(), readBack(*f.catalogue, states[step - 1].bytes))
            << "undo of step " << step;
        EXPECT_EQ(modelFaults(*f.project), QString());
    }
    EXPECT_FALSE(f.history.canUndo());
    EXPECT_EQ(f.bytes(), states.front().bytes);
    EXPECT_FALSE(f.project->Modified);

    for (size_t step = 1; step < states.size(); ++step) {
        maybePause();
        ASSERT_TRUE(f.history.redo());
        ASSERT_EQ(f.bytes(), readBack(*f.catalogue, states[step].bytes)) << "redo of step " << step;
    }
    EXPECT_FALSE(f.history.canRedo());
}

// Modified follows the steps: the state last saved is the one that is not
// modified, whichever way it is reached; the commands name their steps.
TEST(UndoHistoryTest, ModifiedFollowsTheSavedState)
{
    HistoryFixture f(sample());
    EXPECT_FALSE(f.project->Modified);
    f.project->SystemID = 40;
    f.project->Edited(QStringLiteral("Изменить системный идентификатор"), QStringLiteral("id"));
    EXPECT_TRUE(f.project->Modified);
    EXPECT_EQ(f.history.undoText(), QStringLiteral("Изменить системный идентификатор"));

    f.history.setClean();
    EXPECT_FALSE(f.project->Modified);
    // Typing on after the save is a step of its own, so the saved state
    // stays reachable.
    f.project->SystemID = 41;
    f.project->Edited(QStringLiteral("Изменить системный идентификатор"), QStringLiteral("id"));
    EXPECT_EQ(f.history.stack()->count(), 2);
    ASSERT_TRUE(f.history.undo());
    EXPECT_EQ(f.project->SystemID, 40);
    EXPECT_FALSE(f.project->Modified);
    ASSERT_TRUE(f.history.undo());
    EXPECT_EQ(f.project->SystemID, 17);
    EXPECT_TRUE(f.project->Modified);
    EXPECT_EQ(f.history.redoText(), QStringLiteral("Изменить системный идентификатор"));
    EXPECT_FALSE(f.history.undo());
}

// Each edit, step and save is reported once: every report rebuilds the
// picture beside the page.
TEST(UndoHistoryTest, EachChangeIsReportedOnce)
{
    HistoryFixture f(sample());
    int reports = 0;
    QObject::connect(&f.history, &UndoHistory::changed, [&] { ++reports; });
    const auto reportsOf = [&](const std::function<void()> &action) {
        reports = 0;
        action();
        return reports;
    };
    // The first edit also leaves the clean state, each step moves the
    // stack's index and its clean state.
    EXPECT_EQ(reportsOf([&] {
                  f.project->Name = QStringLiteral("Площадь");
                  f.project->Edited(QStringLiteral("Изменить наименование"));
              }),
              1);
    EXPECT_EQ(reportsOf([&] { f.history.undo(); }), 1);
    EXPECT_EQ(reportsOf([&] { f.history.redo(); }), 1);
    EXPECT_EQ(reportsOf([&] { f.history.setClean(); }), 1);
    EXPECT_EQ(reportsOf([&] { f.history.undo(); }), 1);
    EXPECT_EQ(reportsOf([&] { f.history.reset(f.project.get(), false); }), 1);
    EXPECT_TRUE(f.project->Modified);
}

// What the scheme shows is no edit: showing a phase hides the closed
// directions' trajectories and selecting one marks it, both in bits the
// file stores, yet undo takes back the edit before them, not them. A saved
// file keeps those bits.
TEST(UndoHistoryTest, WhatTheSchemeShowsIsNoEdit)
{
    HistoryFixture f(sample());
    const QByteArray start = f.bytes();
    f.project->Name = QStringLiteral("Площадь");
    f.project->Edited(QStringLiteral("Изменить наименование"));
    const QByteArray saved = ProjectFileWriter(*f.project).toBytes();

    Scheme &scheme = f.project->scheme();
    const TPhase *phase = f.project->WorkPhases().Items(0);
    ColourByPhase(scheme, *f.project, phase);
    TvxSchemeObject *arrow = nullptr;
    for (int i = 0; i < scheme.objectCount() && !arrow; ++i) {
        if (dynamic_cast<TvxArrow *>(scheme.object(i))) {
            arrow = scheme.object(i);
        }
    }
    ASSERT_NE(arrow, nullptr);
    arrow->SetFlags(arrow->Flags() | TvxSchemeObject::SelectedBit);
    EXPECT_NE(ProjectFileWriter(*f.project).toBytes(), saved);

    ASSERT_TRUE(f.history.undo());
    EXPECT_EQ(f.bytes(), start);
    EXPECT_EQ(f.history.redoText(), QStringLiteral("Изменить наименование"));
    EXPECT_FALSE(f.history.canUndo());
    EXPECT_FALSE(f.project->Modified);
}

// An edit that changed nothing the file holds makes no step.
TEST(UndoHistoryTest, EditWithoutChangeMakesNoStep)
{
    HistoryFixture f(sample());
    f.project->Edited(QStringLiteral("Изменить длительность"));
    EXPECT_FALSE(f.history.canUndo());
    EXPECT_FALSE(f.project->Modified);
}

// A change made without reporting it is not lost: undo takes it back first,
// and redo brings it again.
TEST(UndoHistoryTest, UnreportedChangeBecomesAStep)
{
    HistoryFixture f(sample());
    const QByteArray start = f.bytes();
    f.project->Name = QStringLiteral("Площадь");
    ASSERT_TRUE(f.history.undo());
    EXPECT_EQ(f.bytes(), start);
    ASSERT_TRUE(f.history.redo());
    EXPECT_EQ(f.project->Name, QStringLiteral("Площадь"));
    EXPECT_TRUE(f.project->Modified);
}

// An unreported change after a step: undo takes back the change first, not
// the step before it, and redo after undo finds the change has replaced what
// was to be redone.
TEST(UndoHistoryTest, UnreportedChangeAfterAStepComesFirst)
{
    HistoryFixture f(sample());
    const QByteArray start = f.bytes();
    const QString name = f.project->Name;
    const quint8 systemId = f.project->SystemID;
    f.project->Name = QStringLiteral("Площадь");
    f.project->Edited(QStringLiteral("Изменить наименование"));
    const QByteArray named = f.bytes();
    f.project->SystemID = quint8(systemId + 1);

    ASSERT_TRUE(f.history.undo());
    EXPECT_EQ(f.bytes(), named);
    ASSERT_TRUE(f.history.undo());
    EXPECT_EQ(f.bytes(), start);
    ASSERT_TRUE(f.history.redo());
    EXPECT_EQ(f.bytes(), named);

    // Back at the start with the name to redo, a change nobody reported.
    ASSERT_TRUE(f.history.undo());
    f.project->SystemID = quint8(systemId + 2);
    EXPECT_FALSE(f.history.redo());
    EXPECT_EQ(f.project->SystemID, quint8(systemId + 2));
    EXPECT_EQ(f.project->Name, name);
    ASSERT_TRUE(f.history.undo());
    EXPECT_EQ(f.bytes(), start);
}

// While the user pauses, the next undo and redo are built ahead; a step
// installs the one built for it, and what the user then does to it (or to
// the project before a step, unreported) changes nothing built ahead.
TEST(UndoHistoryTest, StepsBuiltAheadAreTheStepsOwnStates)
{
    HistoryFixture f(sample());
    const QByteArray start = f.bytes();
    f.history.prepareSteps();
    EXPECT_EQ(f.history.preparedCount(), 0);
    f.project->Name = QStringLiteral("Площадь");
    f.project->Edited(QStringLiteral("Изменить наименование"));
    const QByteArray named = f.bytes();
    f.history.prepareSteps();
    EXPECT_EQ(f.history.preparedCount(), 1);

    const Project *before = f.project.get();
    ASSERT_TRUE(f.history.undo());
    EXPECT_NE(f.project.get(), before);
    EXPECT_EQ(f.history.project(), f.project.get());
    EXPECT_EQ(f.history.preparedCount(), 0);
    EXPECT_EQ(f.bytes(), start);
    EXPECT_FALSE(f.project->Modified);

    // Built ahead: the redo. The user then changes the installed project
    // without reporting it: the change comes first, and the redo is gone.
    f.history.prepareSteps();
    EXPECT_EQ(f.history.preparedCount(), 1);
    f.project->SystemID = quint8(f.project->SystemID + 1);
    const QByteArray changed = f.bytes();
    EXPECT_FALSE(f.history.redo());
    EXPECT_EQ(f.bytes(), changed);
    f.history.prepareSteps();
    EXPECT_EQ(f.history.preparedCount(), 1);
    ASSERT_TRUE(f.history.undo());
    EXPECT_EQ(f.bytes(), start);
    ASSERT_TRUE(f.history.redo());
    EXPECT_EQ(f.bytes(), changed);

    // A reported edit of a project built ahead is recorded as any other.
    f.history.prepareSteps();
    ASSERT_TRUE(f.history.undo());
    f.project->Name = QStringLiteral("Проспект");
    f.project->Edited(QStringLiteral("Изменить наименование"));
    EXPECT_FALSE(f.history.canRedo());
    f.history.prepareSteps();
    EXPECT_EQ(f.history.preparedCount(), 1);
    ASSERT_TRUE(f.history.undo());
    EXPECT_EQ(f.bytes(), start);
    EXPECT_NE(named, changed);

    // Starting over drops what was built for the old steps.
    f.history.prepareSteps();
    EXPECT_EQ(f.history.preparedCount(), 1);
    f.history.reset(f.project.get());
    EXPECT_EQ(f.history.preparedCount(), 0);
}

// The steps are built ahead once the user has paused, without being asked.
TEST(UndoHistoryTest, PauseBuildsTheNextSteps)
{
    HistoryFixture f(sample());
    f.project->Name = QStringLiteral("Площадь");
    f.project->Edited(QStringLiteral("Изменить наименование"));
    EXPECT_EQ(f.history.preparedCount(), 0);
    QElapsedTimer waited;
    waited.start();
    while (f.history.preparedCount() == 0 && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_EQ(f.history.preparedCount(), 1);
}

// A new project started by a model choice is modified from the start, with
// nothing to undo.
TEST(UndoHistoryTest, StartingOverUnsavedKeepsTheProjectModified)
{
    HistoryFixture f(sample());
    f.history.reset(f.project.get(), false);
    EXPECT_TRUE(f.project->Modified);
    EXPECT_FALSE(f.history.canUndo());
    f.history.setClean();
    EXPECT_FALSE(f.project->Modified);
}

// A new unsaved project, then a file opened with no edit between: the opened
// project starts saved.
TEST(UndoHistoryTest, StartingOverSavedAfterAnUnsavedStart)
{
    HistoryFixture f(sample());
    f.history.reset(f.project.get(), false);
    CatalogueProject opened = sample();
    f.history.reset(opened.project.get());
    EXPECT_FALSE(opened.project->Modified);
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoHistoryRandomTest, testing::Range(1u, 41u));

} // namespace
} // namespace Rlg
