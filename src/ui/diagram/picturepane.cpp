#include "ui/diagram/picturepane.h"

#include "ui/diagram/calendarview.h"
#include "ui/diagram/timingdiagramview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace Rlg {

namespace {

// The years the calendar offers; the year plan's dates stand for any year.
constexpr int FirstYear = 2000;
constexpr int LastYear = 2099;

} // namespace

PicturePane::PicturePane(QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedWidget(this))
    , m_diagram(new TimingDiagramView)
    , m_calendar(new CalendarView)
    , m_year(new QSpinBox)
{
    setObjectName(QStringLiteral("PicturePane"));
    m_diagram->setObjectName(QStringLiteral("TimingDiagram"));
    m_calendar->setObjectName(QStringLiteral("Calendar"));
    m_year->setObjectName(QStringLiteral("CalendarYear"));

    m_diagramArea = scrollArea(m_diagram);
    m_calendarArea = scrollArea(m_calendar);

    m_calendarPage = new QWidget;
    auto *yearRow = new QHBoxLayout;
    auto *yearLabel = new QLabel(QStringLiteral("&Год:"));
    yearLabel->setBuddy(m_year);
    m_year->setRange(FirstYear, LastYear);
    m_year->setValue(std::clamp(m_calendar->date().year(), FirstYear, LastYear));
    m_calendar->setYear(m_year->value());
    yearRow->addWidget(yearLabel);
    yearRow->addWidget(m_year);
    yearRow->addStretch(1);
    auto *calendarLayout = new QVBoxLayout(m_calendarPage);
    calendarLayout->setContentsMargins(0, 0, 0, 0);
    calendarLayout->addLayout(yearRow);
    calendarLayout->addWidget(m_calendarArea, 1);
    connect(m_year, &QSpinBox::valueChanged, m_calendar, &CalendarView::setYear);
    // The chosen day's cycles are drawn below the year: the area scrolls as
    // little as shows them whole, once the view has its size for the day.
    connect(m_calendar,
            &CalendarView::dayActivated,
            this,
            &PicturePane::showChosenDay,
            Qt::QueuedConnection);

    m_stack->addWidget(m_diagramArea);
    m_stack->addWidget(m_calendarPage);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    hide();
}

void PicturePane::showChosenDay()
{
    const QRect day = m_calendar->dayArea().toAlignedRect();
    if (day.isEmpty()) {
        return;
    }
    // Only up and down: the part of the year in view across stays.
    const QWidget *viewport = m_calendarArea->viewport();
    const int across = m_calendarArea->horizontalScrollBar()->value() + viewport->width() / 2;
    const int margin = m_calendar->fontMetrics().height() / 2;
    m_calendarArea->ensureVisible(across, day.center().y(), 0, day.height() / 2 + margin);
}

QScrollArea *PicturePane::scrollArea(QWidget *view)
{
    // The view keeps its picture's size as its minimum and grows with the
    // area; the area scrolls what does not fit.
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setWidget(view);
    return area;
}

void PicturePane::setProject(const Project *project)
{
    m_project = project;
    if (m_holds > 0) {
        // Both keep their picture: the release builds the one shown for the
        // new project, and repaints it only when it changed.
        m_diagram->releaseProject();
        m_calendar->releaseProject();
        m_refreshHeld = true;
        return;
    }
    // Both views let go of the old project; only the shown one builds.
    m_diagram->setProject(m_picture == Picture::Diagram ? project : nullptr);
    m_calendar->setProject(m_picture == Picture::Calendar ? project : nullptr);
}

void PicturePane::release()
{
    if (--m_holds == 0 && m_refreshHeld) {
        m_refreshHeld = false;
        setProject(m_project);
    }
}

void PicturePane::showPicture(Picture picture)
{
    m_picture = picture;
    setVisible(picture != Picture::None);
    if (picture == Picture::Diagram) {
        m_stack->setCurrentWidget(m_diagramArea);
    } else if (picture == Picture::Calendar) {
        m_stack->setCurrentWidget(m_calendarPage);
    }
    setProject(m_project);
}

void PicturePane::setCycle(int cycle)
{
    // A hidden diagram has no project and builds nothing until shown.
    m_diagram->setCycle(cycle);
}

int PicturePane::wantedHeight() const
{
    const bool diagram = m_picture == Picture::Diagram;
    const QScrollArea *area = diagram ? m_diagramArea : m_calendarArea;
    const QWidget *view = area->widget();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    int height = view->minimumSizeHint().expandedTo(view->minimumSize()).height()
                 + 2 * area->frameWidth() + scrollBar;
    if (!diagram) {
        height += m_year->sizeHint().height() + m_calendarPage->layout()->spacing();
    }
    return height;
}

void PicturePane::refresh()
{
    if (m_holds > 0) {
        m_refreshHeld = true;
        return;
    }
    if (m_picture == Picture::Diagram) {
        m_diagram->refresh();
    } else if (m_picture == Picture::Calendar) {
        m_calendar->refresh();
    }
}

} // namespace Rlg
