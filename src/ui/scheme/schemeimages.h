#pragma once

// SchemeImages: the pictures of the scheme editor window, drawn in code at the
// screen's pixel ratio: the buttons and menu entries, the pictures of the
// scheme tree's object and point rows, and the shapes of the new-trajectory
// menu.

#include <QIcon>
#include <QPixmap>

namespace Rlg {

struct TrajectoryShape;

class SchemeImages
{
public:
    static constexpr int TreeImageSize = 16;

    // An object row: a trajectory drawn active (lime, or nothing selected),
    // selected, or inactive (silver); or a label.
    enum class ObjectPicture { ActiveTrajectory, SelectedTrajectory, InactiveTrajectory, Label };
    // A point row: where the point lies on its trajectory and whether a head
    // is there ...
    enum class PointShape { StartWithHead, EndWithHead, StartPlain, Inner, EndPlain };
    // ... and the state of the point: a point of the selected trajectory, its
    // selected point, a point of an active or an inactive trajectory.
    enum class PointState { OfSelectedObject, Selected, Active, Inactive };

    enum class Command {
        HideEditor,
        ShowEditor,
        LoadPlan,
        ClearPlan,
        NewTrajectory,
        DeleteTrajectory,
        Close,
        InsertPoint,
        DeletePoint,
        ToFront,
        ToBack,
        DeleteObject,
        InsertCopy,
        Reverse,
        FlipVertical,
        FlipHorizontal,
        Label,
    };

    static QPixmap objectPicture(ObjectPicture picture);
    static QPixmap pointPicture(PointShape shape, PointState state);
    static QIcon commandIcon(Command command);
    // The shape of a new trajectory, fitted into the picture.
    static QIcon shapeIcon(const TrajectoryShape &shape);
};

} // namespace Rlg
