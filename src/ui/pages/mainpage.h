#pragma once

// MainPage: one page of the main window's page stack. The window asks the
// active page whether its add and delete commands apply, what their hints
// say and runs them; a page tells the window through commandsChanged() when
// its selection or content changed, so the commands are evaluated again.
// A page shows the project it is given and holds no project state itself.

#include <QWidget>

class QMenu;

namespace Rlg {

class Project;

class MainPage : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The project to show (it outlives the page's use of it); the page's
    // selection is cleared.
    virtual void setProject(Project *project) = 0;

    virtual bool canAdd() const { return false; }
    virtual bool canDelete() const { return false; }
    virtual QString addHint() const = 0;
    virtual QString deleteHint() const = 0;
    // Run only while the matching can... holds. True when the project
    // changed; false when the page only opened a choice (a menu) whose
    // outcome changes the project later.
    virtual bool add() { return false; }
    virtual bool remove() { return false; }
    // Lays the page's grid out for its current size and content.
    virtual void relayout() {}
    // Shows the phase (combined index) and the step (position among the
    // expanded steps of the phases grid) a finding of the signal program
    // check names, each -1 for none. Only the phases page has them.
    virtual void showStep(int phaseIndex, int step)
    {
        static_cast<void>(phaseIndex);
        static_cast<void>(step);
    }

signals:
    void commandsChanged();
    // The add command offers a choice in menu (the kinds of a new
    // direction); the window opens it below the add button or the focused
    // control.
    void addMenuRequested(QMenu *menu);
};

} // namespace Rlg
