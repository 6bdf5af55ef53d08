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
// Both menus are made when first asked for or shown after a reset (an undo
// step resets them, and the largest project has hundreds of controllers and
// over 8,000 outputs, too many to list on every step); the output submenus
// even later, when the output-choice menu is, from the captions and label
// prefixes taken when their controllers were added.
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

    // Both make the entries still missing.
    QMenu *outputsMenu();
    QMenu *controllersMenu();

    // Both menus list the project's controllers in list order from now on;
    // their entries are made when next asked for or shown.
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

    // Lists the controllers of the project last reset to, when not done yet.
    void rebuild();
    void appendController(const TController *controller);
    void enableFreeOutputs();
    void addOutputsSubmenus();

    MenuStyle *m_style;
    QWidget *m_parent;
    const Project *m_project = nullptr;
    QMenu *m_outputsMenu;
    QMenu *m_controllersMenu;
    // The menus still list the project before the last reset.
    bool m_stale = false;
    // In menu order, after every submenu already made.
    std::vector<PendingController> m_pending;
};

} // namespace Rlg
