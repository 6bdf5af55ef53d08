/*
 * Turns a model's three code lists into one list of outputs, and makes the short label that shows
 * an output's number and colour.
 */
#include "core/model/tmodel.h"

#include <memory>

namespace Rlg {

namespace {

void appendOutputs(TOwningObjList<TModelOutput> &outputs,
                   const TIntegerList &codes,
                   quint8 colour,
                   quint32 powerMask)
{
    // The count starts again on each call, and the constructor makes one call per colour, so every
    // colour is numbered from 1.
    int number = 0;
    for (int code : codes) {
        auto output = std::make_unique<TModelOutput>();
        output->Code = quint32(code);
        output->Kind = colour;
        // Every bit of the code must lie in the mask: with mask 0x0F, code 0x03 is a power output
        // but 0x18 is not. A code of 0 passes with any mask.
        if ((powerMask & output->Code) == output->Code) {
            output->Kind |= OutputKind::Power;
        }
        output->Number = ++number;
        outputs.Add(std::move(output));
    }
}

} // namespace

TModel::TModel(QString caption,
               quint32 powerMask,
               const TIntegerList &redCodes,
               const TIntegerList &greenCodes,
               const TIntegerList &yellowCodes,
               int id,
               quint8 controllerId)
    : Caption(std::move(caption))
    , PowerMask(powerMask)
    , ID(id)
    , ControllerID(controllerId)
{
    // Yellow is added before green although the parameters come the other way round; output
    // indexes depend on this order.
    appendOutputs(Outputs, redCodes, OutputKind::Red, powerMask);
    appendOutputs(Outputs, yellowCodes, OutputKind::Yellow, powerMask);
    appendOutputs(Outputs, greenCodes, OutputKind::Green, powerMask);
}

QString ModelOutputLabel(const TModelOutput *output)
{
    if (!output) {
        return {};
    }
    QString letter;
    if (output->isRed()) {
        letter = QStringLiteral("к");
    } else if (output->isGreen()) {
        letter = QStringLiteral("з");
    } else {
        letter = QStringLiteral("ж");
    }
    return QString::number(output->Number) + letter;
}

} // namespace Rlg
