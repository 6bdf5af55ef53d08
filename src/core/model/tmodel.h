#pragma once

// TModel: one controller model of the catalogue, an ordered set of coloured
// lamp outputs, each addressed in the controller by its code (a channel bit
// mask). Models are built once from the catalogue and never change; every
// controller of a project refers to one.

#include "core/model/tintegerlist.h"
#include "core/model/tsafeobjlist.h"

#include <QString>
#include <QtGlobal>

namespace Rlg {

// Colour and power flags of a model output (TModelOutput::Kind).
namespace OutputKind {
constexpr quint8 Yellow = 1;
constexpr quint8 Green = 2;
constexpr quint8 Red = 4;
constexpr quint8 Power = 8;
} // namespace OutputKind

// One lamp output of a model: its code, its colour (plus the power flag) and
// its number within its colour, from 1.
struct TModelOutput
{
    quint32 Code = 0;
    quint8 Kind = 0;
    int Number = 0;

    bool isRed() const { return Kind & OutputKind::Red; }
    bool isYellow() const { return Kind & OutputKind::Yellow; }
    bool isGreen() const { return Kind & OutputKind::Green; }
    bool isPower() const { return Kind & OutputKind::Power; }
};

class TModel
{
public:
    // Builds the outputs: all red ones first, then the yellow, then the green,
    // each numbered from 1 within its colour. An output whose code lies wholly
    // inside powerMask is a power output.
    TModel(QString caption,
           quint32 powerMask,
           const TIntegerList &redCodes,
           const TIntegerList &greenCodes,
           const TIntegerList &yellowCodes,
           int id,
           quint8 controllerId);
    Q_DISABLE_COPY_MOVE(TModel)

    QString Caption;
    quint32 PowerMask = 0;
    int ID = -1;
    quint8 ControllerID = 3;
    TOwningObjList<TModelOutput> Outputs;

    int OutputCount() const { return Outputs.Count(); }
    TModelOutput *Output(int index) const { return Outputs.Items(index); }
};

// "%d%s" with the output's number and its colour letter (к, з or ж); empty
// for no output.
QString ModelOutputLabel(const TModelOutput *output);

} // namespace Rlg
