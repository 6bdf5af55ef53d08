// The pages of the main window: their buttons, how each page is made (when
// it is first shown), switching between them and the commands and hints the
// active page answers.

#include "ui/mainwindow.h"

#include "ui/controllermenus.h"
#include "ui/layoutmetrics.h"
#include "ui/pages/conflictspage.h"
#include "ui/pages/controllerspage.h"
#include "ui/pages/cyclespage.h"
#include "ui/pages/dayplanspage.h"
#include "ui/pages/directionspage.h"
#include "ui/pages/settingsstrip.h"
#include "ui/pages/weekplanspage.h"
#include "ui/pages/yearplanpage.h"

#include "core/model/catalogue.h"
#include "core/model/project.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>
#include <utility>

namespace Rlg {

namespace {

// Sizes drawn for the 8-point font at 96 dpi (see LayoutMetrics).
constexpr int PageBarHeight = 34;
constexpr int PageButtonMinWidth = 72;
// Counts once on each side of a caption's width, but only once in total in the button height.
constexpr int PageButtonPadding = 8;
const QColor ActivePageColor(0, 0, 255);

// One row per page, read by createPageBar and pageObjectName. The name serves as the page's object
// name and, without its first two characters, as the ending of the button's. In a caption "&"
// marks the mnemonic and "\r\n" breaks the line; the hint is both tooltip and status tip.
struct PageInfo
{
    MainWindow::Page page;
    const char *name;
    const char16_t *caption;
    const char16_t *hint;
};

// In the order of the page buttons.
const PageInfo Pages[] = {
    {MainWindow::Page::Controllers, "tsControllers", u"&Контроллеры", u"Общие параметры проекта"},
    {MainWindow::Page::Trends, "tsTrends", u"&Направления", u"Параметры направлений"},
    {MainWindow::Page::Phases, "tsPhases", u"&Фазы", u"Редактор фаз движения"},
    {MainWindow::Page::Cycles, "tsCycles", u"Рабочие\r\n&циклы", u"Рабочие циклы контроллера"},
    {MainWindow::Page::DayPlans, "tsDayPlans", u"&Суточные\r\nпланы", u"Суточные планы"},
    {MainWindow::Page::WeekPlans, "tsWeekPlans", u"Н&едельные\r\nпланы", u"Недельные планы"},
    {MainWindow::Page::YearPlan, "tsYearPlan", u"&Годовой\r\nплан", u"Годовой план"},
    {MainWindow::Page::Collisions, "tsCollisions", u"К&онфликты", u"Конфликты направлений"},
};

QString text(const char16_t *s)
{
    return QString::fromUtf16(s);
}

} // namespace

// Builds one button for each row of Pages, so a page without a row there would have no button. The
// widths and heights come from the window's current font and are fixed here once.
QWidget *MainWindow::createPageBar()
{
    // The captions take one or two lines; each button fits its caption with
    // room to spare at any font, and never gets smaller than drawn.
    const LayoutMetrics metrics(this);
    const int lineHeight = fontMetrics().height();
    // The larger of the drawn height and two text lines with padding wins. With sizes scaled one
    // to one and a line height of 13, that is max(32, 2 * 13 + 8) = 34, and the bar becomes 36
    // high.
    const int buttonHeight = std::max(metrics.scaled(PageBarHeight - 2),
                                      2 * lineHeight + metrics.scaled(PageButtonPadding));
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("PageButtonPanel"));
    // The extra 2 pixels are the layout's top and bottom margins of 1 each.
    bar->setFixedHeight(buttonHeight + 2);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(6, 1, 6, 1);
    layout->setSpacing(2);
    for (const PageInfo &info : Pages) {
        // The width is measured below line by line, splitting at "\n" alone, so no "\r" may stay
        // in the caption.
        const QString caption = text(info.caption)
                                    .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        auto *button = new QPushButton(caption, bar);
        // Skips the "ts" of the page name: "tsCycles" gives "btnCycles".
        button->setObjectName(QStringLiteral("btn") + QString::fromLatin1(info.name + 2));
        button->setToolTip(text(info.hint));
        button->setStatusTip(text(info.hint));
        // A click on a page button leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedHeight(buttonHeight);
        int textWidth = 0;
        // The widest line decides the width. "&" is taken out first because it is drawn as an
        // underline, not as a character.
        for (const QString &line : QString(caption).remove(u'&').split(u'\n')) {
            textWidth = std::max(textWidth, fontMetrics().horizontalAdvance(line));
        }
        button->setMinimumWidth(std::max(metrics.scaled(PageButtonMinWidth),
                                         textWidth + 2 * metrics.scaled(PageButtonPadding)));
        // The button's tag: the index of its page.
        button->setProperty("tag", int(info.page));
        const Page page = info.page;
        connect(button, &QPushButton::clicked, this, [this, page] { ShowPage(page); });
        layout->addWidget(button);
        // Stored by page value, not by place in the bar, so the rows of Pages can be reordered
        // freely.
        m_pageButtons[size_t(info.page)] = button;
    }
    layout->addStretch(1);
    // These two buttons are hidden rather than left out: recolourPageButtons goes through
    // m_pageButtons without a null check.
    pageButton(Page::Collisions)->setVisible(m_catalogue.Settings.UseCollisions);
    pageButton(Page::YearPlan)->setVisible(m_catalogue.Settings.UseYearPlan);
    return bar;
}

// The stack starts empty; ensurePage adds each page when it is first needed.
void MainWindow::createPageStack()
{
    m_pageStack = new QStackedWidget(this);
    m_pageStack->setObjectName(QStringLiteral("PageControl1"));
    const LayoutMetrics metrics(this);
    m_pageStack->setMinimumSize(metrics.scaled(628), metrics.scaled(351));
    m_pageStack->setContextMenuPolicy(Qt::CustomContextMenu);
}

// Makes the page and connects the signals peculiar to it. Naming it, adding it to the stack,
// giving it the project and the connections common to all pages are left to ensurePage, which
// calls this only while the page's slot is empty.
MainPage *MainWindow::createPage(Page page)
{
    switch (page) {
    case Page::Controllers: {
        m_controllersPage = new ControllersPage(m_catalogue.Settings, m_pageStack);
        connect(m_controllersPage, &ControllersPage::modelChoiceRequested, this, [this] {
            // ChooseModel reads this flag to tell a new project from an added controller.
            // newCommand sets it, and it stays set if that menu is closed without a choice; left
            // so, adding a controller here would start a new project.
            m_newProjectPending = false;
            setCurrentModel(nullptr);
            popupBelowAnchor(m_modelsMenu, Command::Plus);
        });
        connect(m_controllersPage->settingsStrip(),
                &SettingsStrip::nameChanged,
                this,
                &MainWindow::UpdateCaption);
        connect(m_controllersPage,
                &ControllersPage::controllerAdded,
                m_controllerMenus,
                &ControllerMenus::addController);
        connect(m_controllersPage,
                &ControllersPage::controllerAboutToBeRemoved,
                m_controllerMenus,
                &ControllerMenus::removeController);
        return m_controllersPage;
    }
    case Page::Trends: {
        auto *directions = new DirectionsPage(m_menuStyle, m_pageStack);
        directions->setControllerMenus(m_controllerMenus);
        // Rows added or removed on this page are passed on to the scheme, so that both keep the
        // same directions.
        connect(directions, &DirectionsPage::directionAdded, this, [this](int row) {
            schemeLink().AddDirectionRows(row);
        });
        connect(directions, &DirectionsPage::directionAboutToBeRemoved, this, [this](int row) {
            schemeLink().RemoveDirectionRows(row);
        });
        connect(directions, &DirectionsPage::headRowFocused, this, [this](int row) {
            schemeLink().FocusRow(row);
        });
        // The page reads a project restored while it was hidden first, so
        // that the row focused in the scheme window is there to select.
        connect(this, &MainWindow::schemeRowFocused, directions, [this, directions](int row) {
            builtPage(Page::Trends);
            directions->SelectHeadRow(row);
        });
        return directions;
    }
    case Page::Collisions:
        return new ConflictsPage(m_pageStack);
    case Page::Phases:
        return createPhasesPage();
    case Page::Cycles:
        return createCyclesPage();
    case Page::WeekPlans:
        return new WeekPlansPage(m_catalogue.Settings, m_menuStyle, m_pageStack);
    case Page::YearPlan:
        return new YearPlanPage(m_catalogue.Settings, m_menuStyle, m_pageStack);
    case Page::DayPlans:
        return new DayPlansPage(m_menuStyle, m_pageStack);
    }
    // A new Page value needs a case of its own above: reaching this line is undefined behaviour in
    // a release build.
    Q_UNREACHABLE();
}

QString MainWindow::pageObjectName(Page page)
{
    for (const PageInfo &info : Pages) {
        if (info.page == page) {
            return QString::fromLatin1(info.name);
        }
    }
    return {};
}

// Returns the page ready for use: built on the first call, later brought up to date by builtPage
// if the project changed while it was hidden.
MainPage *MainWindow::ensurePage(Page page)
{
    // A reference, so the assignment below fills the entry in m_pages itself.
    MainPage *&slot = m_pages[size_t(page)];
    if (slot) {
        return builtPage(page);
    }
    slot = createPage(page);
    slot->setObjectName(pageObjectName(page));
    m_pageStack->addWidget(slot);
    // A page built after a new or opened project shows that one.
    slot->setProject(m_project.get());
    // Connected after the first setProject, so signals sent during that load do not reach
    // UpdateCommands; ShowPage calls it when the switch is done.
    connect(slot, &MainPage::commandsChanged, this, &MainWindow::UpdateCommands);
    connect(slot, &MainPage::addMenuRequested, this, [this](QMenu *menu) {
        popupBelowAnchor(menu, Command::Plus);
    });
    return slot;
}

// Never builds: a page not shown yet gives null. A page marked stale by installProject reads the
// current project here, and the mark is cleared before the read, so a nested call does not read it
// again.
MainPage *MainWindow::builtPage(Page page)
{
    MainPage *built = m_pages[size_t(page)];
    if (built && std::exchange(m_stalePages[size_t(page)], false)) {
        built->setProject(m_project.get());
        // After an undo made on another page with cycle 2 selected, restoreProject leaves 2 in
        // m_restoredCycle. The page reads the project first, then selects cycle 2, and the value
        // goes back to -1 so that it is used once.
        if (page == Page::Cycles) {
            qobject_cast<CyclesPage *>(built)->selectCycle(std::exchange(m_restoredCycle, -1));
        }
    }
    return built;
}

// Brings a stale page up to date before handing it out, so that ChooseModel adds its controller to
// the current project. It does not build the page, which must have been shown before.
ControllersPage *MainWindow::controllersPage()
{
    builtPage(Page::Controllers);
    return m_controllersPage;
}

// Each palette starts from the window's own, which is how the button of the page just left loses
// its active colour.
void MainWindow::recolourPageButtons()
{
    const int active = int(m_activePage);
    for (QAbstractButton *button : m_pageButtons) {
        QPalette palette = this->palette();
        if (button->property("tag").toInt() == active) {
            palette.setColor(QPalette::ButtonText, ActivePageColor);
        }
        button->setPalette(palette);
    }
}

// The page is built, refreshed and laid out before it comes to the front. m_activePage must change
// before the last two calls, which read it to colour the buttons and to ask the right page about
// its commands.
void MainWindow::ShowPage(Page page)
{
    MainPage *target = ensurePage(page);
    target->relayout();
    m_activePage = page;
    m_pageStack->setCurrentWidget(target);
    showPictureFor(page);
    recolourPageButtons();
    UpdateCommands();
}

void MainWindow::showStep(int phaseIndex, int step)
{
    ShowPage(Page::Phases);
    ensurePage(Page::Phases)->showStep(phaseIndex, step);
    // Only an index within the project's phases reaches the scheme: with 4 phases, 0 to 3.
    if (phaseIndex >= 0 && phaseIndex < m_project->PhaseCount()) {
        schemeLink().ShowPhase(m_project->PhaseByIndex(phaseIndex));
    }
}

// Needs the active page to be built already. addCommand and deleteCommand check the enabled state
// set here before they touch the project.
void MainWindow::UpdateCommands()
{
    const MainPage *current = page(activePage());
    // The controllers' add and delete also ask for the window to be active.
    const bool windowAllows = activePage() != Page::Controllers || isActiveWindow();
    action(Command::Plus)->setEnabled(windowAllows && current->canAdd());
    action(Command::Minus)->setEnabled(windowAllows && current->canDelete());
    UpdateHints();
    // Pages mark the project modified and then ask for this update.
    setWindowModified(m_project->Modified);
}

void MainWindow::UpdateHints()
{
    const MainPage *current = page(activePage());
    for (auto [command, hint] : {std::pair{Command::Plus, current->addHint()},
                                 std::pair{Command::Minus, current->deleteHint()}}) {
        QAction *target = action(command);
        // This text is more than a label: addCommand and deleteCommand use it to name the undo
        // step when the page did not report its edit.
        target->setText(hint);
        target->setToolTip(hint);
        target->setStatusTip(hint);
    }
}

} // namespace Rlg
