/*
 * Fills the two controller menus in stages, so that a reset stays cheap. A reset only marks them
 * stale; rebuild, which runs before a menu is handed out or shown and before a removal, then makes
 * the export entries and queues the controllers in m_pending. addOutputsSubmenus turns that queue
 * into submenus once the output menu is needed, and enableFreeOutputs sets which outputs can be
 * picked as it opens. Entries hold plain pointers, so a controller has to be removed here while it
 * still exists.
 */
#include "ui/controllermenus.h"

#include "ui/images.h"
#include "ui/menustyle.h"

#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tmodel.h"

#include <QMenu>

#include <utility>

namespace Rlg {

namespace {

// Property under which an export entry and an output submenu's action keep their controller's
// address, so that removeController finds both without relying on captions or positions.
const char *const ControllerProperty = "rlgController";

// Numbers from one: the controller at index 0 gets "1. " before its model's caption. The number is
// the position at the time of the call.
QString controllerCaption(const Project &project, const TController *controller)
{
    return QStringLiteral("%1. %2")
        .arg(project.IndexOfController(controller) + 1)
        .arg(controller->Model()->Caption);
}

// An output that is neither red nor green gets the yellow lamp.
QColor lampColour(const TModelOutput *output)
{
    if (output->isRed()) {
        return Images::redLamp();
    }
    return output->isGreen() ? Images::greenLamp() : Images::yellowLamp();
}

} // namespace

ControllerMenus::ControllerMenus(MenuStyle *style, QWidget *parent)
    : QObject(parent)
    , m_style(style)
    , m_parent(parent)
    , m_outputsMenu(new QMenu(parent))
    , m_controllersMenu(new QMenu(parent))
{
    m_outputsMenu->setObjectName(QStringLiteral("PopupOutputs"));
    m_controllersMenu->setObjectName(QStringLiteral("PopupControllers"));
    if (m_style) {
        m_style->apply(m_outputsMenu);
        m_style->apply(m_controllersMenu);
    }
    // A caller may keep a menu pointer and show it after a later reset, so opening a menu also
    // brings it up to date.
    connect(m_outputsMenu, &QMenu::aboutToShow, this, &ControllerMenus::enableFreeOutputs);
    connect(m_controllersMenu, &QMenu::aboutToShow, this, &ControllerMenus::rebuild);
}

QMenu *ControllerMenus::outputsMenu()
{
    addOutputsSubmenus();
    return m_outputsMenu;
}

QMenu *ControllerMenus::controllersMenu()
{
    rebuild();
    return m_controllersMenu;
}

void ControllerMenus::reset(const Project *project)
{
    // The entries left refer to the project replaced; nothing shows or
    // triggers them before rebuild replaces them.
    m_project = project;
    m_stale = true;
}

void ControllerMenus::rebuild()
{
    // The flag falls before the work starts, so further calls return at once until the next reset,
    // even when there is no project to list.
    if (!std::exchange(m_stale, false)) {
        return;
    }
    m_outputsMenu->clear();
    m_controllersMenu->clear();
    m_pending.clear();
    // Clearing the menu only takes the submenus' actions out of it; the submenus are its children
    // and would pile up with each reset. Deferred deletion also leaves the child list unchanged
    // during this loop.
    for (QObject *child : m_outputsMenu->children()) {
        if (auto *submenu = qobject_cast<QMenu *>(child)) {
            submenu->deleteLater();
        }
    }
    if (!m_project) {
        return;
    }
    for (const TController *controller : m_project->Controllers()) {
        appendController(controller);
    }
}

void ControllerMenus::addController(const TController *controller)
{
    // Menus listing the project as it was before the reset list it now,
    // the controller just appended included.
    if (m_stale) {
        rebuild();
        return;
    }
    appendController(controller);
}

void ControllerMenus::appendController(const TController *controller)
{
    if (!m_project) {
        return;
    }
    // The first controller brings the fixed head entries of both menus; without controllers both
    // stay empty. The export menu serves as the test because it gets its entry here at once, while
    // the output submenus come later.
    if (m_controllersMenu->isEmpty()) {
        m_outputsMenu->addAction(QStringLiteral("[Нет]"), this, [this] {
            emit outputChosen(nullptr);
        });
        m_outputsMenu->addSeparator();
        m_controllersMenu->addAction(QStringLiteral("Сохранить в файл…"),
                                     this,
                                     &ControllerMenus::saveToFilesRequested);
        m_controllersMenu->addSeparator();
    }
    const QString caption = controllerCaption(*m_project, controller);

    QAction *exportEntry = m_controllersMenu->addAction(caption, this, [this, controller] {
        emit exportRequested(controller);
    });
    exportEntry->setProperty(ControllerProperty,
                             QVariant::fromValue(static_cast<const void *>(controller)));

    // Caption and prefix are taken now, so a submenu made later still matches the export entry
    // even if the controller's position has changed meanwhile.
    m_pending.push_back({controller, caption, m_project->OutputLabelPrefix(controller)});
}

void ControllerMenus::addOutputsSubmenus()
{
    // Has to come before the loop: a stale menu still has the queue of the earlier project, which
    // rebuild replaces.
    rebuild();
    for (const PendingController &pending : m_pending) {
        const TController *controller = pending.controller;
        auto *submenu = new QMenu(pending.caption, m_outputsMenu);
        if (m_style) {
            m_style->apply(submenu);
        }
        submenu->menuAction()->setProperty(ControllerProperty,
                                           QVariant::fromValue(
                                               static_cast<const void *>(controller)));
        // Red outputs, then yellow, then green, each colour its own group.
        for (const auto isColour :
             {&TModelOutput::isRed, &TModelOutput::isYellow, &TModelOutput::isGreen}) {
            bool first = true;
            for (TControllerOutput *output : controller->Outputs()) {
                if (!(output->ModelOutput->*isColour)()) {
                    continue;
                }
                // A separator goes before the first output of a colour, unless the submenu is
                // still empty. Outputs green, red, red give red, red, separator, green: the
                // missing yellow adds no second line.
                if (first && !submenu->isEmpty()) {
                    submenu->addSeparator();
                }
                first = false;
                QAction *entry = submenu->addAction(QIcon(Images::lamp(
                                                        lampColour(output->ModelOutput))),
                                                    pending.labelPrefix
                                                        + ModelOutputLabel(output->ModelOutput),
                                                    this,
                                                    [this, output] { emit outputChosen(output); });
                // Stored as void pointer because enableFreeOutputs reads back exactly that type.
                entry->setData(QVariant::fromValue(static_cast<void *>(output)));
            }
        }
        m_outputsMenu->addMenu(submenu);
    }
    // An emptied queue keeps the next call from making the same submenus twice.
    m_pending.clear();
}

void ControllerMenus::removeController(const TController *controller)
{
    // The captions of the others stay those of the list with it.
    rebuild();
    // Built with the same cast as the stored properties, so that the variants compare equal.
    const QVariant key = QVariant::fromValue(static_cast<const void *>(controller));
    for (QAction *entry : m_controllersMenu->actions()) {
        if (entry->property(ControllerProperty) == key) {
            m_controllersMenu->removeAction(entry);
            entry->deleteLater();
        }
    }
    // A controller still waiting in the queue has no submenu yet; left there, it would get one
    // later from a dangling pointer.
    std::erase_if(m_pending, [controller](const PendingController &pending) {
        return pending.controller == controller;
    });
    for (QAction *entry : m_outputsMenu->actions()) {
        if (entry->property(ControllerProperty) == key) {
            m_outputsMenu->removeAction(entry);
            // The submenu owns its menu action, so deleting the submenu disposes of both.
            entry->menu()->deleteLater();
        }
    }
}

void ControllerMenus::enableFreeOutputs()
{
    addOutputsSubmenus();
    for (QAction *controllerEntry : m_outputsMenu->actions()) {
        QMenu *submenu = controllerEntry->menu();
        if (!submenu) {
            continue;
        }
        for (QAction *entry : submenu->actions()) {
            // Separators carry no data and yield null, so they are skipped.
            if (auto *output = static_cast<TControllerOutput *>(entry->data().value<void *>())) {
                entry->setEnabled(output->isFree());
            }
        }
    }
}

} // namespace Rlg
