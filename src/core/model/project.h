#pragma once

// Project: one signalised intersection as the program edits it. It owns the
// controllers and everything that refers to them, and holds the project
// values (name, system identifier, quick-call switch, all-red duration) and
// the Modified flag. Several projects may exist side by side: a reader builds
// a new one and the window takes it over only when the whole file was read.
// The catalogue the controllers' models come from must outlive the project.

#include "core/model/tcontroller.h"
#include "core/model/tsafeobjlist.h"

#include <QString>

#include <memory>

namespace Rlg {

class TModel;

class Project
{
public:
    static constexpr int MaxNameLength = 40;

    Project();
    ~Project();
    Q_DISABLE_COPY_MOVE(Project)

    static QString defaultName();

    // Project values.
    QString Name;
    quint8 SystemID = 1;
    bool QuickCall = false;
    quint8 AllRedTime = 3;
    bool Modified = false;

    // Controllers, in controller order; a controller's number is its index + 1.
    const TOwningObjList<TController> &Controllers() const { return m_controllers; }
    int ControllerCount() const { return m_controllers.Count(); }
    TController *Controller(int index) const { return m_controllers.Items(index); }
    int IndexOfController(const TController *controller) const
    {
        return m_controllers.IndexOf(controller);
    }

    TController *AddController(TModel *model);
    TController *AddController(std::unique_ptr<TController> controller);
    // Removes and destroys the controller at index with its outputs. Callers
    // check CanDeleteController first.
    void DeleteController(int index);
    // More than one controller, and none of this one's outputs is wired.
    bool CanDeleteController(int index) const;

    // Some output of some controller serves no direction.
    bool HasFreeOutput() const;
    // The free output a new direction's lamp slot takes: the first free one of
    // the slot's preferred colour on the lowest-numbered controller, then of
    // the fallback colours (slot 0: red, yellow, green; slot 2: green, yellow,
    // red; any other slot: yellow, red, green). Null when none is free.
    TControllerOutput *FindFreeOutput(int slot) const;
    // "3з" with one controller, "2-3з" (controller number first) with more;
    // empty for no output.
    QString OutputLabel(const TControllerOutput *output) const;

private:
    TOwningObjList<TController> m_controllers;
};

} // namespace Rlg
