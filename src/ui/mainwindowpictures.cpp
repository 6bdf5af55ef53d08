// The picture pane of the main window, below the pages: the timing diagram
// of the phases and cycles pages, the calendar of the plans pages (four
// months a row need the window's width), and a calendar day's plans shown
// in the plans trees.

#include "ui/mainwindow.h"

#include "ui/diagram/calendarview.h"
#include "ui/diagram/picturepane.h"
#include "ui/pages/cyclespage.h"
#include "ui/pages/dayplanspage.h"
#include "ui/pages/weekplanspage.h"
#include "ui/pages/yearplanpage.h"

#include "core/model/catalogue.h"

#include <QSplitter>
#include <QStackedWidget>

#include <algorithm>

namespace Rlg {

namespace {

// The least part of the pages' least height a page keeps beside a picture.
constexpr double PageShareWithPicture = 0.4;

// The most of the room below the page bar a picture takes unless the user
// gives it more: the grids of the phases and cycles pages need more of it
// than the plans trees.
double pictureShare(PicturePane::Picture picture)
{
    return picture == PicturePane::Picture::Calendar ? 0.75 : 0.6;
}

} // namespace

void MainWindow::createPicturePane()
{
    m_pagesAndPicture = new QSplitter(Qt::Vertical, this);
    m_pagesAndPicture->setObjectName(QStringLiteral("PagesAndPicture"));
    m_pagesAndPicture->setChildrenCollapsible(false);
    m_pagesAndPicture->addWidget(m_pageStack);
    m_pagesAndPicture->setStretchFactor(0, 1);
    // The pages' least size holds for the pages with the picture below
    // them: a page may give up height to its picture (the plans trees are
    // short, the calendar is tall), never the window its least size.
    m_pagesAndPicture->setMinimumSize(m_pageStack->minimumSize());
    m_pageStack->setMinimumHeight(m_pageStack->minimumHeight() * PageShareWithPicture);
    connect(m_pagesAndPicture, &QSplitter::splitterMoved, this, [this] {
        m_pictureHeights[size_t(m_picturePane->picture())] = m_pagesAndPicture->sizes().value(1);
    });
}

PicturePane *MainWindow::picturePane()
{
    // Built when a page that shows a picture is first shown: the first page
    // shows none.
    if (!m_picturePane) {
        m_picturePane = new PicturePane(m_pagesAndPicture);
        m_pagesAndPicture->addWidget(m_picturePane);
        m_picturePane->setProject(m_project.get());
        connect(m_picturePane->calendarView(),
                &CalendarView::dayActivated,
                this,
                &MainWindow::showPlansOf);
    }
    return m_picturePane;
}

void MainWindow::showPictureFor(Page page)
{
    switch (page) {
    case Page::Phases:
        picturePane()->setCycle(-1);
        showPicture(PicturePane::Picture::Diagram);
        break;
    case Page::Cycles:
        picturePane()->setCycle(qobject_cast<CyclesPage *>(ensurePage(page))->selectedCycle());
        showPicture(PicturePane::Picture::Diagram);
        break;
    case Page::DayPlans:
    case Page::WeekPlans:
    case Page::YearPlan:
        showPicture(PicturePane::Picture::Calendar);
        break;
    default:
        if (m_picturePane) {
            showPicture(PicturePane::Picture::None);
        }
        break;
    }
}

void MainWindow::showPicture(PicturePane::Picture picture)
{
    const PicturePane::Picture before = picturePane()->picture();
    m_picturePane->showPicture(picture);
    if (picture == PicturePane::Picture::None || picture == before) {
        return;
    }
    // The height the user gave this picture, else what shows it whole
    // within its share of the room; the page keeps its least height. The
    // splitter takes the pane just shown into its sizes first.
    m_pagesAndPicture->refresh();
    const QList<int> sizes = m_pagesAndPicture->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (total <= 0) {
        // Not laid out yet: the splitter shares out the room itself.
        return;
    }
    const int chosen = m_pictureHeights[size_t(picture)];
    const int wanted = chosen > 0 ? chosen
                                  : std::min(m_picturePane->wantedHeight(),
                                             int(total * pictureShare(picture)));
    const int pane = std::clamp(wanted, 0, std::max(0, total - m_pageStack->minimumHeight()));
    m_pagesAndPicture->setSizes({total - pane, pane});
}

void MainWindow::showPlansOf(QDate date)
{
    const CalendarDay *day = m_picturePane->calendarView()->calendar().day(date);
    if (day == nullptr) {
        return;
    }
    if (m_catalogue.Settings.UseYearPlan && day->YearEntry >= 0) {
        qobject_cast<YearPlanPage *>(ensurePage(Page::YearPlan))->focusNode({0, day->YearEntry});
    }
    if (day->WeekPlan >= 0) {
        qobject_cast<WeekPlansPage *>(ensurePage(Page::WeekPlans))
            ->focusNode({day->WeekPlan, day->WeekEntry});
    }
    if (day->DayPlan >= 0) {
        qobject_cast<DayPlansPage *>(ensurePage(Page::DayPlans))->focusNode({day->DayPlan, -1});
    }
    UpdateCommands();
}

} // namespace Rlg
