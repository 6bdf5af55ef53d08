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
// Entries refer to their controller or output, never own them; the menus are
// owned by their Qt parent.

#include <QObject>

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

    QMenu *outputsMenu() const { return m_outputsMenu; }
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
    void enableFreeOutputs();

    MenuStyle *m_style;
    QWidget *m_parent;
    const Project *m_project = nullptr;
    QMenu *m_outputsMenu;
    QMenu *m_controllersMenu;
};

} // namespace Rlg
