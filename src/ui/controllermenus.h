#pragma once

// ControllerMenus: the two menus that list the project's controllers, kept in
// step with the controllers list.
//
// - The output-choice menu (PopupOutputs): "[Нет]", a separator, then one
//   submenu per controller with its outputs (red, yellow, green), each
//   carrying its output; an output entry is enabled only while its output is
//   free.
// - The controllers menu of the export command (PopupControllers):
//   "Сохранить в файл…", a separator, then one entry per controller.
//
// A controller's captions ("%d. %s") and output labels are fixed when the
// controller is added; deleting an earlier controller does not renumber them.
// The output submenus are made when the output-choice menu is first asked
// for or shown after a change (the largest project has over 8,000 outputs,
// too many to list on every undo), from the captions and label prefixes
// taken when their controllers were added.
// Entries refer to their controller or output, never own them; the menus are
// owned by their Qt parent.

#include <QObject>
#include <QString>

#include <vector>

class QMenu;
class QWidget;

namespace Rlg {

class MenuStyle;
class Project;
class TController;
struct TControllerOutput;

class ControllerMenus : public QObject
{
    Q_OBJECT

public:
    ControllerMenus(MenuStyle *style, QWidget *parent);

    // Makes the output submenus still missing.
    QMenu *outputsMenu();
    QMenu *controllersMenu() const { return m_controllersMenu; }

    // Empties both menus and adds the project's controllers in list order.
    void reset(const Project *project);
    // Adds the entries of a controller just appended to the project.
    void addController(const TController *controller);
    // Removes a controller's entries; call before the controller goes.
    void removeController(const TController *controller);

signals:
    void saveToFilesRequested();
    void exportRequested(const TController *controller);
    // Null for "[Нет]".
    void outputChosen(TControllerOutput *output);

private:
    // A controller added whose output submenu is not made yet.
    struct PendingController
    {
        const TController *controller;
        QString caption;
        QString labelPrefix;
    };

    void enableFreeOutputs();
    void addOutputsSubmenus();

    MenuStyle *m_style;
    QWidget *m_parent;
    const Project *m_project = nullptr;
    QMenu *m_outputsMenu;
    QMenu *m_controllersMenu;
    // In menu order, after every submenu already made.
    std::vector<PendingController> m_pending;
};

} // namespace Rlg
