#include "ui/checkpanel.h"

#include "ui/checkfindingsmodel.h"

#include "uitestsupport.h"

#include "core/check/normprofile.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/tphase.h"
#include "core/model/ttrend.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QTest>
#include <QTreeView>

namespace Rlg {

// The findings list, the choice of norm profile, and the guard before
// flash images are written.
class CheckPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void findingsAndActivation();
    void longFindingsWrap();
    void placeColumnLeavesTheTextRoom();
    void approveWriting_data();
    void approveWriting();
    void profilesFromTheNormsFolder();

private:
    enum class Kind { Sound, Conflict, Warning };
    // Two vehicles in conflict with good timings (the first one's yellow 4 s
    // for Warning), each open in a phase of its own (both in the first for
    // Conflict).
    void buildProject(Kind kind);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<Project> m_project;
    std::unique_ptr<CheckPanel> m_panel;
};

void CheckPanelTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("norms")));
    QVERIFY(QFile::copy(QStringLiteral(NORM_PROFILE_DIR "/")
                            + QLatin1StringView(NormProfile::DefaultFileName),
                        m_dir->filePath(QStringLiteral("norms/")
                                        + QLatin1StringView(NormProfile::DefaultFileName))));
    m_catalogue = testCatalogue();
    m_project = std::make_unique<Project>();
    m_panel = std::make_unique<CheckPanel>(programFolderIn(*m_dir));
    new QAbstractItemModelTester(m_panel->model(),
                                 QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 m_panel.get());
}

void CheckPanelTest::cleanup()
{
    m_panel.reset();
    m_project.reset();
    m_catalogue.reset();
    m_dir.reset();
}

void CheckPanelTest::buildProject(Kind kind)
{
    Project &project = *m_project;
    project.AddController(m_catalogue->Models.Items(0));
    TTrend *first = project.HeadAtRow(project.AddDirection(0));
    TTrend *second = project.HeadAtRow(project.AddDirection(0));
    for (TTrend *head : {first, second}) {
        head->SetTiming(3, 3);
        head->SetTiming(2, 6);
        head->SetTiming(7, 2);
    }
    if (kind == Kind::Warning) {
        first->SetTiming(3, 4);
        first->SetTiming(2, 7);
    }
    SetConflict(first, second, true);
    project.AddWorkPhase();
    project.WorkPhases().Items(0)->SetOpen(first, true);
    project.WorkPhases().Items(kind == Kind::Conflict ? 0 : 1)->SetOpen(second, true);
}

void CheckPanelTest::findingsAndActivation()
{
    buildProject(Kind::Conflict);
    const CheckReport report = m_panel->check(*m_project);
    QVERIFY(report.hasErrors());
    QVERIFY(!m_panel->isHidden());

    const CheckFindingsModel *model = m_panel->model();
    QCOMPARE(model->rowCount(), int(report.findings().size()));
    const QModelIndex place = model->index(0, CheckFindingsModel::PlaceColumn);
    QCOMPARE(place.data().toString(), QStringLiteral("Такт 1, Ф1"));
    QCOMPARE(place.data(CheckFindingsModel::HeadsRole).toStringList(),
             (QStringList{QStringLiteral("1Т"), QStringLiteral("2Т")}));
    QCOMPARE(model->index(0, CheckFindingsModel::TextColumn).data().toString(),
             QStringLiteral("конфликт: 1Т и 2Т разрешены одновременно"));
    QVERIFY(place.data(CheckFindingsModel::ErrorRole).toBool());
    QVERIFY(!place.data(Qt::DecorationRole).value<QIcon>().isNull());

    // Activating a finding asks for its phase and step: the second row is
    // the first intermediate step after phase 1.
    QSignalSpy activated(m_panel.get(), &CheckPanel::stepActivated);
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    QTreeView *view = m_panel->view();
    const QModelIndex second = model->index(1, CheckFindingsModel::TextColumn);
    QCOMPARE(model->index(1, CheckFindingsModel::PlaceColumn).data().toString(),
             QStringLiteral("Такт 2, промтакт после Ф1"));
    const QPoint at = view->visualRect(second).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toInt(), 0);
    QCOMPARE(activated.at(0).at(1).toInt(), 1);
}

// A finding longer than its column is shown whole on several lines, and the
// row grows when the panel gets narrower.
void CheckPanelTest::longFindingsWrap()
{
    buildProject(Kind::Warning);
    m_panel->resize(m_panel->minimumWidth() * 5, 400);
    m_panel->check(*m_project);
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    QTreeView *view = m_panel->view();
    const QModelIndex text = m_panel->model()->index(0, CheckFindingsModel::TextColumn);
    const QString finding = text.data().toString();
    const QFontMetrics metrics = view->fontMetrics();
    // The room the text needs at the cell's width, less the item's margins.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const auto neededHeight = [&] {
        const int width = view->visualRect(text).width() - 2 * margin;
        return metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, finding).height();
    };
    QTRY_COMPARE(neededHeight(), metrics.height());
    QVERIFY(view->visualRect(text).height() >= metrics.height());

    m_panel->resize(m_panel->minimumWidth() * 2, 400);
    QTRY_VERIFY(metrics.horizontalAdvance(finding) > view->columnWidth(text.column()));
    QVERIFY(neededHeight() > metrics.height());
    QTRY_VERIFY(view->visualRect(text).height() >= neededHeight());
}

// The place column takes what its text needs in a wide panel, at most half
// the list in a narrow one, and comes back when the panel widens; a width
// the user chose stays while it leaves the text its half.
void CheckPanelTest::placeColumnLeavesTheTextRoom()
{
    buildProject(Kind::Warning);
    m_panel->resize(m_panel->minimumWidth() * 5, 400);
    m_panel->check(*m_project);
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    QTreeView *view = m_panel->view();
    const int place = CheckFindingsModel::PlaceColumn;
    const int wanted = view->columnWidth(place);
    QVERIFY(wanted < view->viewport()->width() / 2);

    m_panel->resize(m_panel->minimumWidth(), 400);
    QTRY_VERIFY(view->columnWidth(place) <= view->viewport()->width() / 2);
    QVERIFY(view->columnWidth(place) < wanted);
    // The text fills the rest, and nothing reaches past the list.
    QCOMPARE(view->header()->length(), view->viewport()->width());
    m_panel->resize(m_panel->minimumWidth() * 5, 400);
    QTRY_COMPARE(view->columnWidth(place), wanted);

    view->setColumnWidth(place, wanted + 20);
    m_panel->resize(m_panel->minimumWidth() * 4, 400);
    QTRY_COMPARE(m_panel->width(), m_panel->minimumWidth() * 4);
    QCOMPARE(view->columnWidth(place), wanted + 20);
}

void CheckPanelTest::approveWriting_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("approved");
    QTest::addColumn<int>("refusals");
    QTest::addColumn<int>("questions");
    QTest::newRow("sound") << int(Kind::Sound) << false << true << 0 << 0;
    QTest::newRow("conflict") << int(Kind::Conflict) << true << false << 1 << 0;
    QTest::newRow("warning declined") << int(Kind::Warning) << false << false << 0 << 1;
    QTest::newRow("warning accepted") << int(Kind::Warning) << true << true << 0 << 1;
}

void CheckPanelTest::approveWriting()
{
    QFETCH(int, kind);
    QFETCH(bool, answer);
    buildProject(Kind(kind));
    int refusals = 0;
    int questions = 0;
    m_panel->setRefusalReporter([&](const CheckReport &report) {
        QVERIFY(report.hasErrors());
        ++refusals;
    });
    m_panel->setWarningPrompt([&](const CheckReport &report) {
        [&] {
            QCOMPARE(report.outcome(), CheckReport::Outcome::Warnings);
        }();
        ++questions;
        return answer;
    });
    QTEST(m_panel->approveWriting(*m_project), "approved");
    QTEST(refusals, "refusals");
    QTEST(questions, "questions");
    // The findings stay in the list.
    const int findings[] = {0, 2, 1};
    QCOMPARE(m_panel->model()->rowCount(), findings[kind]);
}

void CheckPanelTest::profilesFromTheNormsFolder()
{
    // The profiles are read when first needed (here: the panel shown), not
    // when the panel is made: a profile put into the folder in between is
    // offered.
    CheckPanel panel(programFolderIn(*m_dir));
    auto *choice = panel.findChild<QComboBox *>(QStringLiteral("cbNormProfile"));
    QCOMPARE(choice->count(), 0);
    QFile broken(m_dir->filePath(QStringLiteral("norms/broken.json")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{");
    broken.close();
    panel.show();
    QCOMPARE(choice->count(), 3);
    QCOMPARE(panel.profileChoice(), choice);
    QCOMPARE(choice->itemText(0), QStringLiteral("broken.json"));
    QVERIFY(!qobject_cast<QStandardItemModel *>(choice->model())->item(0)->isEnabled());
    QVERIFY(
        choice->itemData(0, Qt::ToolTipRole).toString().startsWith(QStringLiteral("Профиль норм")));
    QCOMPARE(choice->itemText(1), QStringLiteral("ОДМ 218.6.003-2011 (Россия)"));
    QCOMPARE(choice->currentIndex(), 1);
    QCOMPARE(panel.profile().name(), QStringLiteral("ОДМ 218.6.003-2011 (Россия)"));

    buildProject(Kind::Warning);
    QCOMPARE(panel.check(*m_project).outcome(), CheckReport::Outcome::Warnings);
    choice->setCurrentIndex(2);
    QCOMPARE(choice->currentText(), QStringLiteral("Без проверки норм"));
    QVERIFY(panel.profile().isEmpty());
    QCOMPARE(panel.check(*m_project).outcome(), CheckReport::Outcome::Clean);
    QCOMPARE(panel.findChild<QLabel *>(QStringLiteral("lbCheckSummary"))->text(),
             QStringLiteral("Замечаний нет (нормы не проверялись)"));
}

} // namespace Rlg

QTEST_MAIN(Rlg::CheckPanelTest)
#include "checkpanel_test.moc"
