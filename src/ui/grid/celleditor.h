#pragma once

// CellEditor: the in-place editor of a grid: a spin edit or a text box over
// one cell, which writes every change of its value straight into the model
// (setData in Qt::EditRole), so the grid shows the consequences at once.
//
// There is at most one editor at a time: opening one closes the one before,
// and an editor is destroyed as soon as the focus leaves it (a click
// anywhere else, the grid included), after its typed text has been taken.
// Focus that goes to a pop-up menu or to another window is not leaving it.
// An editor never outlives its cell: a change of the model's shape discards
// it. The editor widget is a child of the grid's viewport and moves with its
// cell when the grid scrolls.

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>

#include <functional>

class QLineEdit;
class QWidget;

namespace Rlg {

class GridView;
class TvxIntSpin;

class CellEditor : public QObject
{
    Q_OBJECT

public:
    explicit CellEditor(GridView *view);

    // A spin edit of minimum..maximum over the cell, showing the index's
    // value (Qt::EditRole) with the suffix; blue border, flat buttons, the
    // vertical split cursor. It gets the focus.
    TvxIntSpin *openSpin(const QModelIndex &index,
                         int minimum,
                         int maximum,
                         const QString &suffix = {});
    // A text box over the cell holding the index's text, all of it
    // selected; blue border. It gets the focus.
    QLineEdit *openText(const QModelIndex &index);

    // The open editor, or null.
    QWidget *editor() const { return m_editor; }
    QModelIndex index() const { return m_index; }
    bool isOpen() const { return m_editor != nullptr; }

    // Takes the typed text (as leaving the editor would) and destroys the
    // editor.
    void close();
    // Destroys the editor without taking its typed text.
    void discard();
    // Puts the editor over its cell again (after scrolling or a new layout).
    void updateGeometry();

signals:
    void closed();

private:
    void open(QWidget *editor, const QModelIndex &index, std::function<void()> commit);
    void onFocusChanged(QWidget *old, QWidget *now);
    bool isInside(const QWidget *widget) const;
    void write(const QVariant &value);

    GridView *m_view;
    QPointer<QWidget> m_editor;
    QPersistentModelIndex m_index;
    std::function<void()> m_commit;
};

} // namespace Rlg
