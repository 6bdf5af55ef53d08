#pragma once

// ControllersPage: the first page of the main window: the settings strip
// above the tree of the project's controllers and their outputs. Adding a
// controller asks the window for a model (modelChoiceRequested); the window
// then calls AddControllerOfModel. Deleting removes the selected controller.
// Both apply only when the catalogue allows several controllers. A click on a
// controller's lamp type, or Space on its row, switches it.

#include "ui/pages/mainpage.h"

class QTreeView;

namespace Rlg {

struct AppSettings;
class ControllersTreeModel;
class SettingsStrip;
class TController;
class TModel;

class ControllersPage : public MainPage
{
    Q_OBJECT

public:
    explicit ControllersPage(const AppSettings &settings, QWidget *parent = nullptr);

    void setProject(Project *project) override;

    bool canAdd() const override;
    bool canDelete() const override;
    QString addHint() const override;
    QString deleteHint() const override;
    bool add() override;
    bool remove() override;

    // Adds a controller of the model with its rows, then selects and focuses
    // the new controller's row.
    TController *AddControllerOfModel(TModel *model);

    // The controller of the focused row (its parent's for an output row), or
    // -1.
    int SelectedController() const;

    // The tree with every column at its width and every row shown.
    QSize wholeTreeSize() const;

    SettingsStrip *settingsStrip() const { return m_settingsStrip; }
    QTreeView *controllersView() const { return m_view; }
    ControllersTreeModel *controllersModel() const { return m_model; }

signals:
    void modelChoiceRequested();
    // A controller was appended to the project and shown.
    void controllerAdded(const Rlg::TController *controller);
    // The controller is about to be deleted.
    void controllerAboutToBeRemoved(const Rlg::TController *controller);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onClicked(const QModelIndex &index);
    // Between lamps and LEDs; marks the project modified.
    void switchLampType(int controller);
    void onCollapsed(const QModelIndex &index);

    const AppSettings &m_settings;
    SettingsStrip *m_settingsStrip;
    QTreeView *m_view;
    ControllersTreeModel *m_model;
};

} // namespace Rlg
