#pragma once

// SchemeForm: the scheme editor window "Схема движения". On the left the
// editor: the scheme tree (a row per shown head, the head's objects under it,
// a trajectory's points under the trajectory) and the property pages; in the
// middle the canvas; on the right a bar of six buttons. The window stays on
// top, is hidden and shown rather than recreated. It is a view of a
// SchemeFollower, which follows the project and the pages' calls (the
// SchemeLink) on the scheme itself whether or not the window exists: the
// window shows the follower's rows, focus and phase, and reports its tree's
// focus to it. Built later than the follower, it shows the state reached.
//
// The tree and the canvas are kept consistent by the handlers of the tree's
// focus, the canvas's selection, its completed edits and its drawing order:
// focusing a node selects its object (and point) on the canvas, selecting on
// the canvas focuses the object's node, and a completed edit files a fresh
// copy under the focused row and brings the tree in step. Every change of the
// scheme is reported to the project as a named edit (Project::Edited).
//
// The canvas zooms from 1 to 4 times: it always fills the window's canvas
// area, and Ctrl with the wheel, Ctrl++, Ctrl+− and Ctrl+0 resize the window
// for the next zoom step (or the scheme's own size). Everything stored stays
// in the scheme's 200 by 200 pixels.

#include "ui/scheme/schemepropertypage.h"

#include <QWidget>

#include <array>
#include <functional>

class QAction;
class QMenu;
class QModelIndex;
class QToolButton;
class QTreeView;

namespace Rlg {

class MenuStyle;
class Project;
class SchemeCurvesMenu;
class SchemeFollower;
class SchemeTreeModel;
class TvxArrow;
class TvxArrowPoint;
class TvxCRScheme;
class TvxSchemeObject;

class SchemeForm : public QWidget
{
    Q_OBJECT

public:
    // The commands of the button bar and the window's menu, then those of
    // the canvas's menu.
    enum class Command {
        SchemeEdit,
        LoadScheme,
        ClearScheme,
        PlusCurve,
        MinusCurve,
        HideScheme,
        InsertPoint,
        DeletePoint,
        CurveToFront,
        CurveToEnd,
        DeleteCurve,
        InsertCopy,
        Reverse,
        FlipVertical,
        FlipHorizontal,
        ZoomIn,
        ZoomOut,
        ZoomReset,
    };
    static constexpr int CommandCount = int(Command::ZoomReset) + 1;

    // Asks for a picture file to load; empty when cancelled.
    using PictureChooser = std::function<QString(QWidget *parent)>;
    using ErrorReporter = std::function<void(const QString &message)>;

    // follower: the state the window shows (null: one of its own), which the
    // pages' calls reach. It must outlive the window.
    explicit SchemeForm(SchemeFollower *follower = nullptr, QWidget *parent = nullptr);
    ~SchemeForm() override;

    SchemeFollower *follower() const { return m_follower; }
    Project *project() const { return m_project; }
    // Shows project's scheme (null: none); nothing is focused or selected.
    // The project must outlive its use here.
    void setProject(Project *project);

    // The editing operations the commands and menus run.
    // A new trajectory of a shape tag (1 to 14) or, for 15, a label, under
    // the focused row; nothing without a focused row.
    void NewObject(int tag);
    // Deletes the object of the focused node (actMinusCurve).
    void DeleteFocusedObject();
    // The plan picture from a file of any format Qt reads, as a 200 by 200
    // GIF; a file that cannot be read is reported and changes nothing.
    void LoadPlanPicture(const QString &fileName);
    void ClearPlanPicture();
    // Folds the editor away (only the canvas and the buttons remain) or back.
    void ToggleEditor();
    bool editorCollapsed() const { return m_editorCollapsed; }
    // Resizes the window so that the canvas shows at zoom (1 to 4, as far as
    // the screen allows).
    void requestZoom(double zoom);

    // Re-evaluates which commands apply.
    void UpdateActions();
    void UpdatePropertyPage();

    TvxCRScheme *canvas() const { return m_canvas; }
    QTreeView *tree() const { return m_tree; }
    SchemeTreeModel *model() const { return m_model; }
    SchemePropertyPage *propertyPage() const { return m_properties; }
    QWidget *editorPanel() const { return m_editorPanel; }
    QAction *action(Command command) const { return m_actions[size_t(command)]; }
    QToolButton *button(Command command) const;
    SchemeCurvesMenu *curvesMenu() const { return m_curvesMenu; }
    // The canvas's menu (SchemePopup) and the window's (PopupScheme).
    QMenu *schemePopup() const { return m_schemePopup; }
    QMenu *windowPopup() const { return m_windowPopup; }
    // Fills the menu's entries for the current state, as opening it does.
    void prepareSchemePopup();
    void prepareWindowPopup();

    void setPictureChooser(PictureChooser chooser) { m_pictureChooser = std::move(chooser); }
    void setErrorReporter(ErrorReporter reporter) { m_errorReporter = std::move(reporter); }

signals:
    // The tree focused another row (-1: none); the directions grid follows
    // (the follower's rowFocused, passed on).
    void rowFocused(int row);
    // The scheme was changed and the project marked modified.
    void modified();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Raises a counter for its lifetime (the quiet counters below).
    class Hold
    {
    public:
        explicit Hold(int &counter)
            : m_counter(counter)
        {
            ++m_counter;
        }
        ~Hold() { --m_counter; }
        Q_DISABLE_COPY_MOVE(Hold)

    private:
        int &m_counter;
    };

    // Construction and following the follower (schemeform.cpp).
    QWidget *createEditorPanel();
    QWidget *createCanvasPanel();
    void followFollower();
    void showProject();
    void showInsertedRows(int row, int count);
    void releaseRowObjects(int first, int count);
    void showRowsCaughtUp(int removedAt, int removed);
    void showFocusMoved(int row);
    void showPhase(bool shown);
    void showClearedScheme();

    // Commands (schemeformactions.cpp).
    void createActions();
    void createMenus();
    QWidget *createButtonBar();
    void popUpCurves();

    // The tree and the canvas in step (schemeformsync.cpp).
    void treeFocusChanged(const QModelIndex &current);
    void handleFocusChange(const QModelIndex &node);
    void applyFocus(const QModelIndex &node);
    void canvasSelected();
    void canvasChanged();
    void canvasReordered();
    void trajectoryMoved(TvxSchemeObject *object);
    void syncTree();
    QModelIndex nodeOfSelection() const;
    void colourByFocusedRow();
    void catchUpWithRows();
    void refocusAfterRemoval();
    void propertyEdited(SchemePropertyPage::Spin spin, int value);
    // Runs an edit of the selected trajectory (it reports its own change).
    void editTrajectory(void (TvxArrow::*edit)());
    // Reports the finished scheme edit named text (see Project::Edited).
    void markModified(const QString &text, const QString &mergeKey = {});
    int focusedRow() const;

    SchemeFollower *m_follower = nullptr;
    Project *m_project = nullptr;
    TvxCRScheme *m_canvas = nullptr;
    QWidget *m_canvasArea = nullptr;
    QTreeView *m_tree = nullptr;
    SchemeTreeModel *m_model = nullptr;
    SchemePropertyPage *m_properties = nullptr;
    QWidget *m_editorPanel = nullptr;
    QWidget *m_buttonBar = nullptr;
    MenuStyle *m_menuStyle = nullptr;
    SchemeCurvesMenu *m_curvesMenu = nullptr;
    QMenu *m_schemePopup = nullptr;
    QMenu *m_windowPopup = nullptr;
    std::array<QAction *, CommandCount> m_actions{};

    bool m_editorCollapsed = false;
    int m_editorWidth = 0;
    // While set, the tree's own focus signals are not handled (the window
    // is changing the tree and handles the focus itself).
    int m_treeQuiet = 0;
    // While set, the canvas's selection and change signals are not handled.
    int m_canvasQuiet = 0;
    // While set, the tree shows a focus the follower chose: it is not
    // reported back.
    int m_showingFollower = 0;

    PictureChooser m_pictureChooser;
    ErrorReporter m_errorReporter;
};

} // namespace Rlg
