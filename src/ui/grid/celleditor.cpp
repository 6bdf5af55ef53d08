#include "ui/grid/celleditor.h"

#include "ui/controls/tvxintedit.h"
#include "ui/controls/tvxintspin.h"
#include "ui/grid/gridview.h"

#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <utility>

namespace Rlg {

namespace {

const QColor BorderColor(0, 0, 255);
const QColor SpinButtonColor(254, 254, 254);

// Room a spin edit needs beside its digits: the edit box's own margins and
// cursor, the one-pixel frame on both sides and the gap before the buttons.
constexpr int SpinTextMargins = 10;

} // namespace

CellEditor::CellEditor(GridView *view)
    : QObject(view)
    , m_view(view)
{
    connect(qApp, &QApplication::focusChanged, this, &CellEditor::onFocusChanged);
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
    auto *edit = new QLineEdit(m_view->viewport());
    edit->setObjectName(QStringLiteral("CellEditor"));
    edit->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid rgb(0, 0, 255);"
                                       " padding: 0px 1px; background: palette(base); }"));
    edit->setText(index.data(Qt::EditRole).toString());
    connect(edit, &QLineEdit::textEdited, this, [this](const QString &text) { write(text); });
    open(edit, index, {});
    edit->selectAll();
    return edit;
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
