// The picture pane of the main window: the timing diagram below the phases
// and cycles pages (it is as wide as their grids), the calendar beside the
// plans pages (their trees are narrow), and a calendar day's plans shown in
// the plans trees.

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

namespace Rlg {

void MainWindow::createPicturePane()
{
    m_pagesAndPicture = new QSplitter(Qt::Vertical, this);
    m_pagesAndPicture->setObjectName(QStringLiteral("PagesAndPicture"));
    m_pagesAndPicture->setChildrenCollapsible(false);
    m_picturePane = new PicturePane(m_pagesAndPicture);
    m_pagesAndPicture->addWidget(m_pageStack);
    m_pagesAndPicture->addWidget(m_picturePane);
    m_pagesAndPicture->setStretchFactor(0, 1);
    m_picturePane->setProject(m_project.get());
    connect(m_picturePane->calendarView(),
            &CalendarView::dayActivated,
            this,
            &MainWindow::showPlansOf);
}

void MainWindow::showPictureFor(Page page)
{
    switch (page) {
    case Page::Phases:
        m_picturePane->setCycle(-1);
        m_pagesAndPicture->setOrientation(Qt::Vertical);
        m_picturePane->showPicture(PicturePane::Picture::Diagram);
        break;
    case Page::Cycles:
        m_picturePane->setCycle(qobject_cast<CyclesPage *>(ensurePage(page))->selectedCycle());
        m_pagesAndPicture->setOrientation(Qt::Vertical);
        m_picturePane->showPicture(PicturePane::Picture::Diagram);
        break;
    case Page::DayPlans:
    case Page::WeekPlans:
    case Page::YearPlan:
        m_pagesAndPicture->setOrientation(Qt::Horizontal);
        m_picturePane->showPicture(PicturePane::Picture::Calendar);
        break;
    default:
        m_picturePane->showPicture(PicturePane::Picture::None);
        break;
    }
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
