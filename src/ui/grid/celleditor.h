#pragma once

// CellEditor: the in-place editor of a grid or a tree: a spin edit, a text
// box or a time or date picker over one cell, which writes every change of
// its value straight into the model (setData in Qt::EditRole), so the view
// shows the consequences at once.
//
// There is at most one editor at a time: opening one closes the one before,
// and an editor is destroyed as soon as the focus leaves it (a click
// anywhere else, the grid included), after its typed text has been taken.
// Focus that goes to a pop-up menu or to another window is not leaving it.
// An editor never outlives its cell: a change of the model's shape discards
// it (the view hands it its model, followModel). The editor widget is a
// child of the view's viewport; the view calls updateGeometry when its cells
// move (scrolling, a new layout).

#include <QDate>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTime>

#include <functional>

class QAbstractItemModel;
class QAbstractItemView;
class QDateEdit;
class QDateTimeEdit;
class QLineEdit;
class QTimeEdit;
class QWidget;

namespace Rlg {

class TvxIntSpin;

class CellEditor : public QObject
{
    Q_OBJECT

public:
    explicit CellEditor(QAbstractItemView *view);

    // The model whose changes of shape (a reset, a new layout, rows or
    // columns removed) discard the editor; null follows none.
    void followModel(QAbstractItemModel *model);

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
    // The same, taking at most maxLength characters.
    QLineEdit *openText(const QModelIndex &index, int maxLength);
    // A time picker over the cell (display format, such as "HH:mm") holding
    // the index's QTime, limited to minimum..maximum; every change is
    // written as a QTime. It gets the focus.
    QTimeEdit *openTime(const QModelIndex &index,
                        QTime minimum,
                        QTime maximum,
                        const QString &displayFormat);
    // A date picker with a drop-down calendar over the cell (display format,
    // such as "dd.MM") holding the index's QDate, limited to
    // minimum..maximum; every change is written as a QDate. It gets the
    // focus.
    QDateEdit *openDate(const QModelIndex &index,
                        QDate minimum,
                        QDate maximum,
                        const QString &displayFormat);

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
    void preparePicker(QDateTimeEdit *picker, const QString &displayFormat);
    void onFocusChanged(QWidget *old, QWidget *now);
    bool isInside(const QWidget *widget) const;
    void write(const QVariant &value);

    QAbstractItemView *m_view;
    QPointer<QAbstractItemModel> m_model;
    QPointer<QWidget> m_editor;
    QPersistentModelIndex m_index;
    std::function<void()> m_commit;
};

} // namespace Rlg
