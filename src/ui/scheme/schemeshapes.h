#pragma once

// The shapes a new trajectory can take, as the editor's shape menu offers
// them: four straight lines, four right and four left turns (a corner of
// radius 20) and two pedestrian crossings with a head at each end. Every
// trajectory gets its end head; the crossings also their start head. The
// menu tags run from 1 to 14; tag 15 is the direction label.

#include <QStringView>

#include <array>

namespace Rlg {

enum class ShapeGroup { Straight, Right, Left, Pedestrians };

struct ShapePoint
{
    int x;
    int y;
    int radius = 0;
};

struct TrajectoryShape
{
    int tag;
    ShapeGroup group;
    int pointCount;
    std::array<ShapePoint, 3> points;
    bool startHead = false;
};

constexpr int LabelShapeTag = 15;

constexpr std::array<TrajectoryShape, 14> TrajectoryShapes = {{
    {1, ShapeGroup::Straight, 2, {{{10, 140}, {10, 10}}}},
    {2, ShapeGroup::Straight, 2, {{{10, 10}, {140, 10}}}},
    {3, ShapeGroup::Straight, 2, {{{10, 10}, {10, 140}}}},
    {4, ShapeGroup::Straight, 2, {{{140, 10}, {10, 10}}}},
    {5, ShapeGroup::Right, 3, {{{50, 50}, {10, 50, 20}, {10, 10}}}},
    {6, ShapeGroup::Right, 3, {{{10, 50}, {10, 10, 20}, {50, 10}}}},
    {7, ShapeGroup::Right, 3, {{{10, 10}, {50, 10, 20}, {50, 50}}}},
    {8, ShapeGroup::Right, 3, {{{50, 10}, {50, 50, 20}, {10, 50}}}},
    {9, ShapeGroup::Left, 3, {{{10, 50}, {50, 50, 20}, {50, 10}}}},
    {10, ShapeGroup::Left, 3, {{{10, 10}, {10, 50, 20}, {50, 50}}}},
    {11, ShapeGroup::Left, 3, {{{50, 10}, {10, 10, 20}, {10, 50}}}},
    {12, ShapeGroup::Left, 3, {{{50, 50}, {50, 10, 20}, {10, 10}}}},
    {13, ShapeGroup::Pedestrians, 2, {{{20, 100}, {20, 10}}}, true},
    {14, ShapeGroup::Pedestrians, 2, {{{100, 20}, {10, 20}}}, true},
}};

constexpr QStringView shapeGroupName(ShapeGroup group)
{
    switch (group) {
    case ShapeGroup::Straight:
        return u"Прямо";
    case ShapeGroup::Right:
        return u"Направо";
    case ShapeGroup::Left:
        return u"Налево";
    case ShapeGroup::Pedestrians:
        return u"Пешеходы";
    }
    return {};
}

// The shape of a tag from 1 to 14, or null.
constexpr const TrajectoryShape *trajectoryShape(int tag)
{
    for (const TrajectoryShape &shape : TrajectoryShapes) {
        if (shape.tag == tag) {
            return &shape;
        }
    }
    return nullptr;
}

} // namespace Rlg
