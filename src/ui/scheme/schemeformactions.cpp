// The scheme editor window: its commands, their buttons and menus, and the
// window's own keys.

#include "ui/scheme/schemeform.h"

#include "ui/layoutmetrics.h"
#include "ui/menustyle.h"
#include "ui/scheme/schemecurvesmenu.h"
#include "ui/scheme/schemeimages.h"
#include "ui/scheme/tvxcrscheme.h"

#include "core/scheme/tvxarrow.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace Rlg {

namespace {

// Sizes drawn for the design font.
constexpr int ButtonBarWidth = 40;
// Scaled together with ButtonBarWidth; the difference between the two becomes the margin around
// the buttons.
constexpr int ButtonSide = 30;

struct CommandInfo
{
    SchemeForm::Command command;
    const char *name;
    const char16_t *text;
    QKeyCombination shortcut;
    // Where the shortcut applies: the window, or only the widget (the tree,
    // the canvas or, for the zoom entries, which the window handles as keys,
    // the menu) that holds the action.
    Qt::ShortcutContext context;
};

using C = SchemeForm::Command;
// Marks a command without a shortcut. createActions() tests for this key and then sets neither a
// shortcut nor a context.
constexpr QKeyCombination None = QKeyCombination(Qt::Key_unknown);

// Each command has one row. The order is free, because createActions() stores actions by command
// value and not by position, but a command without a row would leave a null action behind.
const CommandInfo Commands[] = {
    {C::SchemeEdit, "actSchemeEdit", u"Скрыть редактор", Qt::CTRL | Qt::Key_E, Qt::WindowShortcut},
    {C::LoadScheme, "actLoadScheme", u"Загрузить план перекрестка", None, Qt::WindowShortcut},
    {C::ClearScheme, "actClearScheme", u"Очичтить план перекрестка", None, Qt::WindowShortcut},
    {C::PlusCurve, "actPlusCurve", u"Новая траектория", None, Qt::WindowShortcut},
    {C::MinusCurve,
     "actMinusCurve",
     u"Удалить траекторию",
     QKeyCombination(Qt::Key_Delete),
     Qt::WidgetShortcut},
    {C::HideScheme, "actHideScheme", u"Закрыть", None, Qt::WindowShortcut},
    {C::InsertPoint,
     "actInsertPoint",
     u"Вставить точку",
     Qt::CTRL | Qt::SHIFT | Qt::Key_Insert,
     Qt::WindowShortcut},
    {C::DeletePoint,
     "actDeletePoint",
     u"Удалить точку",
     Qt::CTRL | Qt::SHIFT | Qt::Key_Delete,
     Qt::WindowShortcut},
    {C::CurveToFront,
     "actCurveToFront",
     u"На передний план",
     QKeyCombination(Qt::Key_Home),
     Qt::WidgetShortcut},
    {C::CurveToEnd,
     "actCurveToEnd",
     u"На задний план",
     QKeyCombination(Qt::Key_End),
     Qt::WidgetShortcut},
    {C::DeleteCurve,
     "actDeleteCurve",
     u"Удалить объект",
     QKeyCombination(Qt::Key_Delete),
     Qt::WidgetShortcut},
    {C::InsertCopy,
     "actInsertCopy",
     u"Вставить копию",
     QKeyCombination(Qt::Key_Insert),
     Qt::WidgetShortcut},
    {C::Reverse, "actReverse", u"Реверс", QKeyCombination(Qt::Key_F5), Qt::WindowShortcut},
    {C::FlipVertical,
     "actFlipVertical",
     u"Отразить вертикально",
     QKeyCombination(Qt::Key_PageUp),
     Qt::WindowShortcut},
    {C::FlipHorizontal,
     "actFlipHorizontal",
     u"Отразить горизонтально",
     QKeyCombination(Qt::Key_PageDown),
     Qt::WindowShortcut},
    {C::ZoomIn, "actZoomIn", u"Увеличить", Qt::CTRL | Qt::Key_Plus, Qt::WidgetShortcut},
    {C::ZoomOut, "actZoomOut", u"Уменьшить", Qt::CTRL | Qt::Key_Minus, Qt::WidgetShortcut},
    {C::ZoomReset, "actZoomReset", u"Исходный размер", Qt::CTRL | Qt::Key_0, Qt::WidgetShortcut},
};

// The switch has no default, so a compiler that checks enum switches can point out a new command
// that was not given a case.
SchemeImages::Command iconOf(SchemeForm::Command command)
{
    using I = SchemeImages::Command;
    switch (command) {
    case C::SchemeEdit:
        return I::HideEditor;
    case C::LoadScheme:
        return I::LoadPlan;
    case C::ClearScheme:
        return I::ClearPlan;
    case C::PlusCurve:
        return I::NewTrajectory;
    case C::MinusCurve:
        return I::DeleteTrajectory;
    case C::HideScheme:
        return I::Close;
    case C::InsertPoint:
        return I::InsertPoint;
    case C::DeletePoint:
        return I::DeletePoint;
    case C::CurveToFront:
        return I::ToFront;
    case C::CurveToEnd:
        return I::ToBack;
    case C::DeleteCurve:
        return I::DeleteObject;
    case C::InsertCopy:
        return I::InsertCopy;
    case C::Reverse:
        return I::Reverse;
    case C::FlipVertical:
        return I::FlipVertical;
    case C::FlipHorizontal:
    // The zoom commands have no picture of their own. They share the final return only to yield
    // some value, and createActions() then replaces their icon with an empty one.
    case C::ZoomIn:
    case C::ZoomOut:
    case C::ZoomReset:
        break;
    }
    return I::FlipHorizontal;
}

} // namespace

void SchemeForm::createActions()
{
    for (const CommandInfo &info : Commands) {
        auto *action = new QAction(SchemeImages::commandIcon(iconOf(info.command)),
                                   QString::fromUtf16(info.text),
                                   this);
        action->setObjectName(QString::fromLatin1(info.name));
        action->setToolTip(action->text());
        if (info.shortcut.key() != Qt::Key_unknown) {
            action->setShortcut(QKeySequence(info.shortcut));
            action->setShortcutContext(info.context);
        }
        m_actions[size_t(info.command)] = action;
    }
    for (const Command command : {C::ZoomIn, C::ZoomOut, C::ZoomReset}) {
        action(command)->setIcon(QIcon());
    }
    // Window shortcuts belong to the window; widget shortcuts to the widget
    // they act in (added there once the widgets exist).
    for (const CommandInfo &info : Commands) {
        if (info.context == Qt::WindowShortcut) {
            // A shortcut works only through a widget the action was added to. Adding these to the
            // window makes them answer wherever the focus is inside it.
            addAction(action(info.command));
        }
    }

    connect(action(C::SchemeEdit), &QAction::triggered, this, &SchemeForm::ToggleEditor);
    connect(action(C::LoadScheme), &QAction::triggered, this, [this] {
        // An empty name means the choice was cancelled, and the present plan stays as it is.
        const QString file = m_pictureChooser(this);
        if (!file.isEmpty()) {
            LoadPlanPicture(file);
        }
    });
    connect(action(C::ClearScheme), &QAction::triggered, this, &SchemeForm::ClearPlanPicture);
    connect(action(C::PlusCurve), &QAction::triggered, this, &SchemeForm::popUpCurves);
    connect(action(C::MinusCurve), &QAction::triggered, this, &SchemeForm::DeleteFocusedObject);
    connect(action(C::HideScheme), &QAction::triggered, this, &QWidget::hide);
    connect(action(C::InsertPoint), &QAction::triggered, this, [this] {
        // The five trajectory commands differ only in the TvxArrow method they hand to
        // editTrajectory(), which applies it to the selected trajectory.
        editTrajectory(&TvxArrow::InsertPoint);
    });
    connect(action(C::DeletePoint), &QAction::triggered, this, [this] {
        editTrajectory(&TvxArrow::DeletePoint);
    });
    connect(action(C::Reverse), &QAction::triggered, this, [this] {
        editTrajectory(&TvxArrow::Reverse);
    });
    connect(action(C::FlipVertical), &QAction::triggered, this, [this] {
        editTrajectory(&TvxArrow::FlipVertical);
    });
    connect(action(C::FlipHorizontal), &QAction::triggered, this, [this] {
        editTrajectory(&TvxArrow::FlipHorizontal);
    });
    connect(action(C::CurveToFront), &QAction::triggered, this, [this] {
        // The selection is read when the command runs, not when it is connected, so the action
        // follows whatever is selected at that moment.
        m_canvas->BringToFront(m_canvas->SelectedObject());
    });
    connect(action(C::CurveToEnd), &QAction::triggered, this, [this] {
        m_canvas->SendToBack(m_canvas->SelectedObject());
    });
    connect(action(C::DeleteCurve), &QAction::triggered, this, [this] {
        m_canvas->DeleteObject(m_canvas->SelectedObject());
    });
    connect(action(C::InsertCopy), &QAction::triggered, this, [this] {
        // The copy is dragged until the next key or button release on the
        // canvas, which files it under the focused row.
        m_canvas->Duplicate(m_canvas->SelectedObject());
        // The selection is read again because Duplicate() makes the copy the object to drag. The
        // shift of 10 by 10 keeps it from lying exactly over its original: a point at (50, 50)
        // goes to (60, 60).
        m_canvas->MoveObject(m_canvas->SelectedObject(), 10, 10);
        m_canvas->Paint();
    });
    connect(action(C::ZoomIn), &QAction::triggered, this, [this] {
        // The step starts from the zoom the canvas has now, which may lie between steps because
        // the canvas fills the window. requestZoom() resizes the window, and the canvas area's
        // resizeEvent() then sets the zoom.
        requestZoom(TvxCRScheme::nextZoom(m_canvas->zoom(), true));
    });
    connect(action(C::ZoomOut), &QAction::triggered, this, [this] {
        requestZoom(TvxCRScheme::nextZoom(m_canvas->zoom(), false));
    });
    connect(action(C::ZoomReset), &QAction::triggered, this, [this] {
        requestZoom(TvxCRScheme::MinZoom);
    });
}

void SchemeForm::createMenus()
{
    m_curvesMenu = new SchemeCurvesMenu(m_menuStyle, this);
    connect(m_curvesMenu, &SchemeCurvesMenu::shapeChosen, this, &SchemeForm::NewObject);

    m_schemePopup = new QMenu(this);
    m_schemePopup->setObjectName(QStringLiteral("SchemePopup"));
    m_menuStyle->apply(m_schemePopup);
    // The menus, buttons and shortcuts share the same QAction objects, so a change of enabled
    // state, text or icon made once shows in all of them.
    for (const Command command : {C::InsertPoint, C::DeletePoint}) {
        m_schemePopup->addAction(action(command));
    }
    m_schemePopup->addSeparator();
    for (const Command command : {C::CurveToFront, C::CurveToEnd, C::DeleteCurve, C::InsertCopy}) {
        m_schemePopup->addAction(action(command));
    }
    m_schemePopup->addSeparator();
    for (const Command command : {C::Reverse, C::FlipVertical, C::FlipHorizontal}) {
        m_schemePopup->addAction(action(command));
    }
    m_schemePopup->addSeparator();
    for (const Command command : {C::ZoomIn, C::ZoomOut, C::ZoomReset}) {
        m_schemePopup->addAction(action(command));
    }
    // The canvas's context menu handler also calls prepareSchemePopup() before popup(), so it runs
    // twice on that path and has to give the same result when repeated. The same holds for the
    // window's menu below.
    connect(m_schemePopup, &QMenu::aboutToShow, this, &SchemeForm::prepareSchemePopup);

    m_windowPopup = new QMenu(this);
    m_windowPopup->setObjectName(QStringLiteral("PopupScheme"));
    m_menuStyle->apply(m_windowPopup);
    // The list matches createButtonBar() entry for entry; a command added to one has to be added
    // to the other to keep them alike.
    for (const Command command :
         {C::SchemeEdit, C::LoadScheme, C::ClearScheme, C::PlusCurve, C::MinusCurve, C::HideScheme}) {
        m_windowPopup->addAction(action(command));
    }
    connect(m_windowPopup, &QMenu::aboutToShow, this, &SchemeForm::prepareWindowPopup);
}

QWidget *SchemeForm::createButtonBar()
{
    const LayoutMetrics metrics(this);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("LMDSimplePanel1"));
    bar->setFixedWidth(metrics.scaled(ButtonBarWidth));
    auto *layout = new QVBoxLayout(bar);
    // Centres the buttons across the bar. At the design size this is (40 - 30) / 2 = 5 pixels,
    // used on all four sides.
    const int margin = (bar->width() - metrics.scaled(ButtonSide)) / 2;
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(2);
    for (const Command command :
         {C::SchemeEdit, C::LoadScheme, C::ClearScheme, C::PlusCurve, C::MinusCurve, C::HideScheme}) {
        auto *button = new QToolButton(bar);
        // Swaps the three-letter prefix of the action's name: "actLoadScheme" becomes
        // "btnLoadScheme". Action names must keep a prefix of that length.
        button->setObjectName(QStringLiteral("btn") + action(command)->objectName().mid(3));
        // The default action supplies the icon, tooltip and enabled state, and is also what
        // button() compares to find a command's button.
        button->setDefaultAction(action(command));
        button->setAutoRaise(true);
        // A click must not take the focus from the tree or the canvas, since popUpCurves() looks
        // at the focused control and a change of focus re-evaluates the commands.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(metrics.scaled(ButtonSide), metrics.scaled(ButtonSide));
        button->setIconSize(QSize(24, 24));
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return bar;
}

// Only the six commands of the bar have a button; others, such as Reverse, give null.
QToolButton *SchemeForm::button(Command command) const
{
    const QList<QToolButton *> buttons = m_buttonBar->findChildren<QToolButton *>();
    for (QToolButton *button : buttons) {
        if (button->defaultAction() == action(command)) {
            return button;
        }
    }
    return nullptr;
}

void SchemeForm::popUpCurves()
{
    // With the command disabled no menu opens, so no new object can be chosen from here.
    if (!action(C::PlusCurve)->isEnabled()) {
        return;
    }
    // Under the button when it was clicked, else under the focused control.
    QWidget *anchor = button(C::PlusCurve);
    // The pointer over the button stands for a click on it. A start from the window's menu usually
    // fails this test and falls back to the focused control, or to the window if nothing has the
    // focus.
    if (!anchor || !anchor->underMouse()) {
        anchor = focusWidget() ? focusWidget() : this;
    }
    // The menu opens at the anchor's lower left corner: an anchor at (100, 200) on the screen and
    // 30 high puts it at (100, 230).
    m_curvesMenu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

// Qt passes a key up to the window when the focused child leaves it unhandled, so the canvas and
// the tree see these keys first.
void SchemeForm::keyPressEvent(QKeyEvent *event)
{
    // The zoom keys, with Ctrl alone (Ctrl and Shift reach the trajectory's
    // radius keys on the canvas).
    const Qt::KeyboardModifiers held = event->modifiers()
                                       & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier
                                          | Qt::MetaModifier);
    // The mask above drops the keypad modifier, so Ctrl with the keypad's plus, minus or 0 passes
    // this exact comparison too.
    if (held == Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_Plus:
        // On many layouts plus is Shift with the equals key, and Shift would fail the test above.
        // Accepting the equals key makes plain Ctrl with it zoom in.
        case Qt::Key_Equal:
            // Going through the action keeps the key under the same enabled state as the menu
            // entry. Returning without the base call leaves the event accepted.
            action(C::ZoomIn)->trigger();
            return;
        case Qt::Key_Minus:
            action(C::ZoomOut)->trigger();
            return;
        case Qt::Key_0:
            action(C::ZoomReset)->trigger();
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

void SchemeForm::changeEvent(QEvent *event)
{
    // Sent when the window becomes active or stops being so; the commands are evaluated again in
    // both cases.
    if (event->type() == QEvent::ActivationChange) {
        UpdateActions();
    }
    QWidget::changeEvent(event);
}

} // namespace Rlg
