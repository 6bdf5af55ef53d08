// How the main window makes the phases and cycles pages, the two pages that
// show the cycle as steps, and what it passes on from them.

#include "ui/mainwindow.h"

#include "ui/diagram/picturepane.h"
#include "ui/pages/cyclespage.h"
#include "ui/pages/directionspage.h"
#include "ui/pages/phasespage.h"

#include "core/model/tphase.h"

#include <QStackedWidget>

namespace Rlg {

MainPage *MainWindow::createPhasesPage()
{
    // Call support adds and removes the call direction: the directions page
    // (when it exists; one made later reads the project as it is) and the
    // scheme editor follow. The other pages are looked up when the signal
    // comes, so the pages may be made in any order.
    auto *phases = new PhasesPage(m_pageStack);
    auto directions = [this] {
        return qobject_cast<DirectionsPage *>(builtPage(Page::Trends));
    };
    connect(phases, &PhasesPage::phaseShown, this, [this](const TPhase *phase) {
        schemeLink().ShowPhase(phase);
    });
    connect(phases, &PhasesPage::directionAdded, this, [this, directions](int row) {
        if (DirectionsPage *trends = directions()) {
            trends->directionsChanged();
            trends->SelectHeadRow(row);
        }
        schemeLink().AddDirectionRows(row);
    });
    connect(phases, &PhasesPage::directionAboutToBeRemoved, this, [this](int row) {
        schemeLink().RemoveDirectionRows(row);
    });
    connect(phases, &PhasesPage::directionsRemoved, this, [directions] {
        if (DirectionsPage *trends = directions()) {
            trends->directionsChanged();
        }
    });
    return phases;
}

MainPage *MainWindow::createCyclesPage()
{
    // The "Tmin" row's click selects the phase on the phases page too, made
    // for it when it was not shown yet.
    auto *cycles = new CyclesPage(m_pageStack);
    connect(cycles, &CyclesPage::phaseChosen, this, [this](TPhase *phase) {
        if (auto *phases = qobject_cast<PhasesPage *>(ensurePage(Page::Phases))) {
            phases->selectPhase(phase);
        }
    });
    // The diagram beside the page shows the selected cycle.
    connect(cycles, &CyclesPage::cycleSelected, this, [this](int cycle) {
        if (activePage() == Page::Cycles) {
            picturePane()->setCycle(cycle);
        }
    });
    return cycles;
}

} // namespace Rlg
