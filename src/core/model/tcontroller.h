#pragma once

// TController: one controller of the project, an instance of a catalogue
// model with one output object per model output. The heads of the
// directions are wired to these outputs; an output serves at most one
// direction (Direction), and only the direction wiring sets or clears it.
// The controller owns its outputs; the model is the catalogue's.

#include "core/model/tsafeobjlist.h"

#include <QtGlobal>

#include <memory>

namespace Rlg {

class Catalogue;
class TController;
class TModel;
struct TModelOutput;
class TTrendGroup;

struct TControllerOutput
{
    TController *Controller = nullptr;
    TTrendGroup *Direction = nullptr;
    TModelOutput *ModelOutput = nullptr;

    bool isFree() const { return Direction == nullptr; }
};

class TController
{
public:
    explicit TController(TModel *model, quint8 options = 0);
    Q_DISABLE_COPY_MOVE(TController)

    // A controller of the model whose code is modelCode; throws "Model not
    // found" when the catalogue has none.
    static std::unique_ptr<TController> CreateFromFile(const Catalogue &catalogue,
                                                       int modelCode,
                                                       quint8 options);

    TModel *Model() const { return m_model; }

    int OutputCount() const { return m_outputs.Count(); }
    TControllerOutput *Output(int index) const { return m_outputs.Items(index); }
    int IndexOfOutput(const TControllerOutput *output) const { return m_outputs.IndexOf(output); }
    const TOwningObjList<TControllerOutput> &Outputs() const { return m_outputs; }

    // Bit 0: LED heads (1) or lamp heads (0). The other bits are kept as they
    // were stored.
    quint8 Options = 0;
    bool IsLed() const { return Options & 1; }
    void SetLed(bool value);

    // Some output serves a direction.
    bool isInUse() const;

private:
    TModel *m_model;
    TOwningObjList<TControllerOutput> m_outputs;
};

} // namespace Rlg
