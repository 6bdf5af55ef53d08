/*
 * Describes each direction kind by a constant record that its constructor hands to TTrendGroup.
 * The record also carries a maker function, so code that holds only a record can create the
 * matching class.
 */
#include "core/model/directionkinds.h"

namespace Rlg {

namespace {

// A constructor has no address to store, so this template gives each class a plain function of one
// common signature.
template<typename Kind>
std::unique_ptr<TTrendGroup> make(Project *project)
{
    return std::make_unique<Kind>(project);
}

} // namespace

// With constinit the records are complete before any dynamic initialisation, so other static
// objects can use them. Each code is a separate bit.
constinit const TDirectionKind TTransport::Kind = {0x0001, 0, u"Транспортное", &make<TTransport>};
constinit const TDirectionKind TWalkman::Kind = {0x0002, 10, u"Пешеходное", &make<TWalkman>};
constinit const TDirectionKind TWalkmanGB::Kind = {0x0004, 20, u"Пешеходное ЗМ", &make<TWalkmanGB>};
constinit const TDirectionKind TArrow::Kind = {0x0008, 30, u"Стрелка", &make<TArrow>};
constinit const TDirectionKind TArrowGB::Kind = {0x0200, 35, u"Стрелка ЗМ", &make<TArrowGB>};
constinit const TDirectionKind TCall::Kind = {0x0100, 50, u"ТВП", &make<TCall>};

TTransport::TTransport(Project *project)
    : TTrendGroup(Kind, project)
{}

void TTransport::monitorNewWiring()
{
    Head(0)->SetRedMonitoring(true);
    Head(0)->SetGreenMonitoring(true);
}

TWalkman::TWalkman(Project *project)
    : TTrendGroup(Kind, project)
{}

// Only green is monitored here, whereas a vehicle direction also monitors red.
void TWalkman::monitorNewWiring()
{
    Head(0)->SetGreenMonitoring(true);
}

TWalkmanGB::TWalkmanGB(Project *project)
    : TTrendGroup(Kind, project)
{}

void TWalkmanGB::monitorNewWiring()
{
    Head(0)->SetGreenMonitoring(true);
}

TArrow::TArrow(Project *project)
    : TTrendGroup(Kind, project)
{}

TArrowGB::TArrowGB(Project *project)
    : TTrendGroup(Kind, project)
{}

TCall::TCall(Project *project)
    : TTrendGroup(Kind, project)
{}

} // namespace Rlg
