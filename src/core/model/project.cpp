#include "core/model/project.h"

#include "core/model/tmodel.h"

namespace Rlg {

Project::Project()
    : Name(defaultName())
{}

Project::~Project() = default;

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

QString Project::OutputLabel(const TControllerOutput *output) const
{
    if (!output) {
        return {};
    }
    const QString label = ModelOutputLabel(output->ModelOutput);
    if (m_controllers.Count() <= 1) {
        return label;
    }
    return QStringLiteral("%1-%2").arg(IndexOfController(output->Controller) + 1).arg(label);
}

} // namespace Rlg
