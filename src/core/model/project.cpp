#include "core/model/project.h"

#include "core/model/appsettings.h"
#include "core/model/tmodel.h"
#include "core/model/ttrend.h"
#include "core/rlgerror.h"

#include <algorithm>

namespace Rlg {

Project::Project()
    : Name(defaultName())
    , m_scheme(std::make_unique<Scheme>())
    , m_schedule(*this)
    , m_phases(*this)
    , m_steps(*this)
{}

Project::~Project()
{
    ClearProject();
}

void Project::ClearProject()
{
    m_schedule.clear();
    m_phases.ResetPhases();
    // The scheme's objects go before the directions, so that no label is
    // renamed for every direction that leaves.
    m_scheme->clear();
    ClearDirections();
    m_controllers.Clear();
}

void Project::applyCatalogueDefaults(const AppSettings &settings)
{
    YBTime = settings.YBTime;
    if (settings.AllRedTime != 0) {
        AllRedTime = settings.AllRedTime;
        AllRedPhase()->SetMinTime(settings.AllRedTime);
    }
}

void Project::NewProjectReset()
{
    ClearProject();
    Name = defaultName();
    SystemID = 1;
    QuickCall = false;
    AllRedTime = 3;
    m_schedule.rebuild();
    Modified = false;
}

void Project::Edited(const QString &text, const QString &mergeKey)
{
    Modified = true;
    ++m_editCount;
    if (m_editListener) {
        m_editListener(text, mergeKey);
    }
}

QString Project::defaultName()
{
    return QStringLiteral("Новый перекресток");
}

TController *Project::AddController(TModel *model)
{
    return AddController(std::make_unique<TController>(model));
}

TController *Project::AddController(std::unique_ptr<TController> controller)
{
    TController *added = controller.get();
    m_controllers.Add(std::move(controller));
    return added;
}

void Project::DeleteController(int index)
{
    m_controllers.Delete(index);
}

bool Project::CanDeleteController(int index) const
{
    if (m_controllers.Count() <= 1 || index < 0 || index >= m_controllers.Count()) {
        return false;
    }
    return !m_controllers.Items(index)->isInUse();
}

bool Project::HasFreeOutput() const
{
    for (const TController *controller : m_controllers) {
        for (const TControllerOutput *output : controller->Outputs()) {
            if (output->isFree()) {
                return true;
            }
        }
    }
    return false;
}

TControllerOutput *Project::FindFreeOutput(int slot) const
{
    using namespace OutputKind;
    static constexpr quint8 RedFirst[] = {Red, Yellow, Green};
    static constexpr quint8 GreenFirst[] = {Green, Yellow, Red};
    static constexpr quint8 YellowFirst[] = {Yellow, Red, Green};
    const quint8 *colours = slot == 0 ? RedFirst : slot == 2 ? GreenFirst : YellowFirst;
    for (int c = 0; c < 3; ++c) {
        for (TController *controller : m_controllers) {
            for (TControllerOutput *output : controller->Outputs()) {
                if ((output->ModelOutput->Kind & colours[c]) && output->isFree()) {
                    return output;
                }
            }
        }
    }
    return nullptr;
}

int Project::AddDirection(int headType, NewDirectionWiring wiring)
{
    std::unique_ptr<TTrendGroup> created = TTrendGroup::Create(headType, this);
    if (!created) {
        throw RlgError(QStringLiteral("Incorrect head type %1").arg(headType));
    }
    if (wiring == NewDirectionWiring::FreeOutputs) {
        created->WireAsNew();
    }
    const int firstRow = RowCount();
    TTrendGroup *direction = created.get();
    m_directions.Add(std::move(created));
    rebuildRows();
    m_scheme->insertRows(firstRow, direction->ShownHeadCount());
    refreshSchemeLabels();
    m_phases.directionAdded(*direction);
    return firstRow;
}

std::unique_ptr<TTrendGroup> Project::takeDirection(int index)
{
    const int firstRow = RowOfHead(Direction(index)->ShownHead(0));
    std::unique_ptr<TTrendGroup> direction = m_directions.Take(index);
    rebuildRows();
    if (firstRow >= 0) {
        m_scheme->removeRows(firstRow, direction->ShownHeadCount());
        refreshSchemeLabels();
    }
    // Out of the list first, so that no direction rule (a tram re-opening its
    // forbidding head) puts the heads back.
    m_phases.directionRemoved(*direction);
    return direction;
}

void Project::DeleteDirection(int index)
{
    std::unique_ptr<TTrendGroup> direction = takeDirection(index);
    m_phases.RecalcAllSteps();
    // Destroying it frees its outputs and takes its heads out of every
    // conflict set.
    direction.reset();
}

void Project::DeleteDirectionAtRow(int row)
{
    if (const TTrend *head = HeadAtRow(row)) {
        DeleteDirection(IndexOfDirection(head->Direction()));
    }
}

void Project::ClearDirections()
{
    // All at once: with none left, no direction has to follow another's
    // leaving (takeDirection), so the rows and the scheme's rows go in one
    // sweep, and out of the list first, so that no direction rule puts a
    // head back. Destroying a direction frees its outputs, and each head
    // leaves every phase and conflict set it is in.
    const int rows = RowCount();
    TOwningObjList<TTrendGroup> leaving = std::move(m_directions);
    m_directions.Clear();
    m_rows.clear();
    if (rows > 0) {
        m_scheme->removeRows(0, rows);
        refreshSchemeLabels();
    }
    leaving.Clear();
    m_phases.RecalcAllSteps();
}

void Project::setScheme(std::unique_ptr<Scheme> scheme)
{
    Q_ASSERT(scheme && scheme->rowCount() == RowCount());
    m_scheme = std::move(scheme);
    refreshSchemeLabels();
}

void Project::refreshSchemeLabels()
{
    m_scheme->RefreshLabelTexts([this](int row) { return HeadName(row); });
}

void Project::rebuildRows()
{
    m_rows.clear();
    for (const TTrendGroup *direction : m_directions) {
        for (int i = 0; i < direction->ShownHeadCount(); ++i) {
            TTrend *head = direction->ShownHead(i);
            head->m_rowHint = int(m_rows.size());
            m_rows.push_back(head);
        }
    }
}

int Project::RowOfHead(const TTrend *head) const
{
    if (!head) {
        return -1;
    }
    // A head keeps the row it was last listed at; a hidden head, or one of
    // another project, is not at that row and is looked for.
    const int hint = head->m_rowHint;
    if (hint >= 0 && hint < RowCount() && m_rows[size_t(hint)] == head) {
        return hint;
    }
    const auto found = std::find(m_rows.begin(), m_rows.end(), head);
    return found == m_rows.end() ? -1 : int(found - m_rows.begin());
}

QString Project::HeadName(int row) const
{
    const TTrend *head = HeadAtRow(row);
    if (!head) {
        return {};
    }
    return QString::number(IndexOfDirection(head->Direction()) + 1)
        .append(headTypePrefix(head->HeadType()));
}

void Project::SetHeadOutput(int row, int slot, TControllerOutput *output)
{
    if (TTrend *head = HeadAtRow(row)) {
        head->SetOutput(slot, output);
    }
}

QString Project::OutputLabel(const TControllerOutput *output) const
{
    if (!output) {
        return {};
    }
    return OutputLabelPrefix(output->Controller) + ModelOutputLabel(output->ModelOutput);
}

QString Project::OutputLabelPrefix(const TController *controller) const
{
    if (m_controllers.Count() <= 1) {
        return {};
    }
    return QStringLiteral("%1-").arg(IndexOfController(controller) + 1);
}

} // namespace Rlg
