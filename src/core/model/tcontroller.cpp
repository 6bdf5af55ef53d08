/*
 * Builds a controller by looking its model up in the catalogue, then giving it one owned output
 * object per model output, each linked back to the controller and to its model output.
 */
#include "core/model/tcontroller.h"

#include "core/model/catalogue.h"
#include "core/model/tmodel.h"
#include "core/rlgerror.h"

namespace Rlg {

TController::TController(TModel *model, quint8 options)
    : Options(options)
    , m_model(model)
{
    Q_ASSERT(model);
    for (TModelOutput *modelOutput : model->Outputs) {
        auto output = std::make_unique<TControllerOutput>();
        output->Controller = this;
        output->ModelOutput = modelOutput;
        m_outputs.Add(std::move(output));
    }
}

std::unique_ptr<TController> TController::CreateFromFile(const Catalogue &catalogue,
                                                         int modelCode,
                                                         quint8 options)
{
    TModel *model = catalogue.FindModel(modelCode);
    if (!model) {
        // Stops here because the constructor only asserts the model, a check that vanishes in
        // release builds, and then reads its outputs.
        throw RlgError(QStringLiteral("Model not found"), QString::number(modelCode));
    }
    return std::make_unique<TController>(model, options);
}

void TController::SetLed(bool value)
{
    if (value) {
        Options |= 1;
    } else {
        // Clears bit 0 and keeps bits 1 to 7: Options 7 becomes 6.
        Options &= ~quint8(1);
    }
}

bool TController::isInUse() const
{
    for (const TControllerOutput *output : m_outputs) {
        if (output->Direction) {
            return true;
        }
    }
    return false;
}

} // namespace Rlg
