#pragma once

// PicturePane: the pane of the main window that shows the signal program as
// a picture beside the page it belongs to: the timing diagram beside the
// phases and cycles pages, the year calendar with the chosen day beside the
// plans pages. Each picture sits in a scroll area of its own; the calendar
// has the year to show above it.
//
// The pane holds no project state: the window tells it the project (which
// must outlive the pane's use of it), the picture the active page wants and
// when the project changed. Only the picture shown is built; the other one
// is built anew when it is shown again.

#include <QWidget>

class QScrollArea;
class QSpinBox;
class QStackedWidget;

namespace Rlg {

class CalendarView;
class Project;
class TimingDiagramView;

class PicturePane : public QWidget
{
    Q_OBJECT

public:
    enum class Picture { None, Diagram, Calendar };

    explicit PicturePane(QWidget *parent = nullptr);

    void setProject(const Project *project);
    // Shows the picture (hides the pane for None) built from the project as
    // it is now.
    void showPicture(Picture picture);
    Picture picture() const { return m_picture; }
    // The cycle the diagram shows, -1 for the minimum durations.
    void setCycle(int cycle);
    // The project changed: the picture shown is built anew.
    void refresh();

    // While a hold lives, the pane builds nothing: the views let go of a
    // project replaced meanwhile at once (keeping their pictures), and the
    // picture shown is built once when the last hold ends (an undo swaps the
    // project, the page and its cycle and reports the change, each of which
    // would build it); it is laid out and repainted only when it changed.
    class Hold
    {
    public:
        explicit Hold(PicturePane &pane)
            : m_pane(pane)
        {
            ++m_pane.m_holds;
        }
        ~Hold() { m_pane.release(); }
        Q_DISABLE_COPY_MOVE(Hold)

    private:
        PicturePane &m_pane;
    };
    // The height that shows the picture shown whole, scroll bar and year
    // included.
    int wantedHeight() const;

    TimingDiagramView *diagramView() const { return m_diagram; }
    CalendarView *calendarView() const { return m_calendar; }
    QSpinBox *yearBox() const { return m_year; }

private:
    QScrollArea *scrollArea(QWidget *view);
    // Scrolls the calendar to the chosen day's cycles.
    void showChosenDay();
    void release();

    const Project *m_project = nullptr;
    Picture m_picture = Picture::None;
    int m_holds = 0;
    bool m_refreshHeld = false;
    QStackedWidget *m_stack;
    TimingDiagramView *m_diagram;
    CalendarView *m_calendar;
    QSpinBox *m_year;
    QScrollArea *m_diagramArea;
    QScrollArea *m_calendarArea;
    QWidget *m_calendarPage;
};

} // namespace Rlg
