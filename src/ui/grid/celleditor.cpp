#include "ui/grid/celleditor.h"

#include "ui/controls/tvxintedit.h"
#include "ui/controls/tvxintspin.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QTimeEdit>

#include <algorithm>
#include <utility>

namespace Rlg {

namespace {

const QColor BorderColor(0, 0, 255);
const QColor SpinButtonColor(254, 254, 254);

// Room a spin edit needs beside its digits: the edit box's own margins and
// cursor, the one-pixel frame on both sides and the gap before the buttons.
constexpr int SpinTextMargins = 10;

// A line edit's own limit.
constexpr int LineEditMaxLength = 32767;

} // namespace

CellEditor::CellEditor(QAbstractItemView *view)
    : QObject(view)
    , m_view(view)
{
    connect(qApp, &QApplication::focusChanged, this, &CellEditor::onFocusChanged);
}

void CellEditor::followModel(QAbstractItemModel *model)
{
    if (m_model) {
        disconnect(m_model, nullptr, this, nullptr);
    }
    discard();
    m_model = model;
    if (!model) {
        return;
    }
    // An editor never outlives the cell it edits: a change of the model's
    // shape closes it without writing.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &CellEditor::discard);
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &CellEditor::discard);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CellEditor::discard);
    connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this, &CellEditor::discard);
}

TvxIntSpin *CellEditor::openSpin(const QModelIndex &index,
                                 int minimum,
                                 int maximum,
                                 const QString &suffix)
{
    auto *spin = new TvxIntSpin(m_view->viewport());
    spin->setObjectName(QStringLiteral("CellEditor"));
    spin->setCtrl3D(false);
    spin->setBorderStyle(TvxBorderStyle::Single);
    spin->setBorderColor(BorderColor);
    spin->setButtonColor(SpinButtonColor);
    spin->setCursor(Qt::SplitVCursor);
    spin->setSuffix(suffix);
    spin->setRange(minimum, maximum);
    spin->setPosition(index.data(Qt::EditRole).toInt());
    connect(spin, &TvxIntSpin::changed, this, [this](int value) { write(value); });
    TvxIntEdit *edit = spin->edit();
    open(spin, index, [edit] { edit->convertText(); });
    return spin;
}

QLineEdit *CellEditor::openText(const QModelIndex &index)
{
    return openText(index, LineEditMaxLength);
}

QLineEdit *CellEditor::openText(const QModelIndex &index, int maxLength)
{
    auto *edit = new QLineEdit(m_view->viewport());
    edit->setObjectName(QStringLiteral("CellEditor"));
    edit->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid rgb(0, 0, 255);"
                                       " padding: 0px 1px; background: palette(base); }"));
    edit->setMaxLength(maxLength);
    edit->setText(index.data(Qt::EditRole).toString());
    connect(edit, &QLineEdit::textEdited, this, [this](const QString &text) { write(text); });
    open(edit, index, {});
    edit->selectAll();
    return edit;
}

QTimeEdit *CellEditor::openTime(const QModelIndex &index,
                                QTime minimum,
                                QTime maximum,
                                const QString &displayFormat)
{
    auto *picker = new QTimeEdit(m_view->viewport());
    preparePicker(picker, displayFormat);
    picker->setTimeRange(minimum, maximum);
    picker->setTime(index.data(Qt::EditRole).toTime());
    connect(picker, &QTimeEdit::timeChanged, this, [this](QTime time) { write(time); });
    open(picker, index, [picker] { picker->interpretText(); });
    return picker;
}

QDateEdit *CellEditor::openDate(const QModelIndex &index,
                                QDate minimum,
                                QDate maximum,
                                const QString &displayFormat)
{
    auto *picker = new QDateEdit(m_view->viewport());
    preparePicker(picker, displayFormat);
    picker->setCalendarPopup(true);
    // The calendar names its months and weekdays in Russian, as the rest of
    // the window speaks.
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    picker->setLocale(russian);
    picker->calendarWidget()->setLocale(russian);
    // The calendar keeps the application's highlight rather than inherit the
    // picker's blue.
    QPalette calendar = picker->calendarWidget()->palette();
    calendar.setColor(QPalette::Highlight, QApplication::palette().color(QPalette::Highlight));
    picker->calendarWidget()->setPalette(calendar);
    picker->setDateRange(minimum, maximum);
    picker->setDate(index.data(Qt::EditRole).toDate());
    connect(picker, &QDateEdit::dateChanged, this, [this](QDate date) { write(date); });
    open(picker, index, [picker] { picker->interpretText(); });
    return picker;
}

void CellEditor::preparePicker(QDateTimeEdit *picker, const QString &displayFormat)
{
    picker->setObjectName(QStringLiteral("CellEditor"));
    picker->setDisplayFormat(displayFormat);
    // The style outlines a focused picker in the highlight colour: blue, as
    // the other editors' borders. (A style sheet border would take the
    // arrows off its buttons.)
    QPalette palette = picker->palette();
    palette.setColor(QPalette::Highlight, BorderColor);
    picker->setPalette(palette);
}

void CellEditor::open(QWidget *editor, const QModelIndex &index, std::function<void()> commit)
{
    // One editor at a time: the one before goes first.
    close();
    m_editor = editor;
    m_index = index;
    m_commit = std::move(commit);
    updateGeometry();
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
}

void CellEditor::close()
{
    if (!m_editor) {
        return;
    }
    if (m_commit) {
        // Taking the text may write into the model; the editor stays until
        // that is done.
        std::exchange(m_commit, {})();
    }
    discard();
}

void CellEditor::discard()
{
    QWidget *editor = m_editor;
    if (!editor) {
        return;
    }
    m_editor = nullptr;
    m_commit = {};
    m_index = QPersistentModelIndex();
    disconnect(editor, nullptr, this, nullptr);
    // The focus goes back to the grid rather than to whatever follows the
    // editor in the focus chain.
    if (editor->isAncestorOf(QApplication::focusWidget()) || editor->hasFocus()) {
        m_view->setFocus(Qt::OtherFocusReason);
    }
    editor->hide();
    // Deleted later: this may run inside one of the editor's own events.
    editor->deleteLater();
    emit closed();
}

void CellEditor::updateGeometry()
{
    if (!m_editor) {
        return;
    }
    if (!m_index.isValid()) {
        discard();
        return;
    }
    // One pixel inside the cell; a spin edit widens to the right when its
    // largest value would not fit.
    QRect rect = m_view->visualRect(m_index).adjusted(1, 1, -1, -1);
    if (auto *spin = qobject_cast<TvxIntSpin *>(m_editor.data())) {
        const QFontMetrics metrics = spin->edit()->fontMetrics();
        const QString widest = QString::number(
            std::max(qAbs(qint64(spin->maximum())), qAbs(qint64(spin->minimum()))));
        const int needed = rect.height() + metrics.horizontalAdvance(spin->suffix())
                           + metrics.horizontalAdvance(widest) + SpinTextMargins;
        rect.setWidth(std::max(rect.width(), needed));
    } else if (auto *picker = qobject_cast<QDateTimeEdit *>(m_editor.data())) {
        // A picker widens to the right until its text and buttons fit.
        rect.setWidth(std::max(rect.width(), picker->sizeHint().width()));
    }
    m_editor->setGeometry(rect);
}

bool CellEditor::isInside(const QWidget *widget) const
{
    return widget && m_editor && (widget == m_editor || m_editor->isAncestorOf(widget));
}

void CellEditor::onFocusChanged(QWidget *old, QWidget *now)
{
    if (!m_editor || !isInside(old) || isInside(now)) {
        return;
    }
    // Another window becoming active, or a pop-up menu, is not leaving the
    // editor.
    if (!now || now->window() != m_editor->window()) {
        return;
    }
    close();
}

void CellEditor::write(const QVariant &value)
{
    if (m_index.isValid() && m_view->model()) {
        m_view->model()->setData(m_index, value, Qt::EditRole);
    }
}

} // namespace Rlg
