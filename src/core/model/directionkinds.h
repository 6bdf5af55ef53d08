#pragma once

// The direction kinds whose only own behaviour is their head type and, for
// vehicle and pedestrian directions, switching lamp monitoring on when they
// are wired as new directions (which takes effect only where a lamp of the
// matching colour was wired). They differ only in data, so they share this file; the tram, with
// rules of its own, has ttram.h.

#include "core/model/ttrendgroup.h"

namespace Rlg {

// A vehicle approach: one head of type 0 with red, yellow and green lamps.
class TTransport : public TTrendGroup
{
public:
    static const TDirectionKind Kind;
    explicit TTransport(Project *project = nullptr);

protected:
    void monitorNewWiring() override;
};

// A pedestrian crossing: one head of type 1.
class TWalkman : public TTrendGroup
{
public:
    static const TDirectionKind Kind;
    explicit TWalkman(Project *project = nullptr);

protected:
    void monitorNewWiring() override;
};

// A pedestrian crossing with a sound signal: one head of type 2.
class TWalkmanGB : public TTrendGroup
{
public:
    static const TDirectionKind Kind;
    explicit TWalkmanGB(Project *project = nullptr);

protected:
    void monitorNewWiring() override;
};

// An arrow section: one head of type 3, a green lamp only.
class TArrow : public TTrendGroup
{
public:
    static const TDirectionKind Kind;
    explicit TArrow(Project *project = nullptr);
};

// An arrow section with a sound signal: one head of type 9.
class TArrowGB : public TTrendGroup
{
public:
    static const TDirectionKind Kind;
    explicit TArrowGB(Project *project = nullptr);
};

// The pedestrian call panel: one head of type 8 on the yellow and green slots.
// It is shown but not editable.
class TCall : public TTrendGroup
{
public:
    static const TDirectionKind Kind;
    explicit TCall(Project *project = nullptr);
};

} // namespace Rlg
