#pragma once

// SchemeJson: the scheme in the project's JSON form (docs/PROJECT_JSON.md),
// the counterpart of the project file's scheme section. The scheme is
// written row by row, each row's trajectories and labels in row order, with
// the background picture's GIF bytes as base64; objects in no row are not
// written, as the project file does not store them.

#include <QJsonObject>

namespace Rlg {

class JsonInput;
class Project;

class SchemeJson
{
public:
    // {"rows": [...], "background": "<base64>"} of project's scheme; the
    // background only when there is one.
    static QJsonObject WriteScheme(const Project &project);

    // Adds the objects and the background input describes (nothing when
    // input is absent) to project's scheme, whose rows follow project's directions. Throws RlgError naming
    // the place of a bad value: a row count other than the project's, an
    // unknown object, a coordinate beyond 16 bits, a background that is not
    // a GIF image in base64.
    static void ReadScheme(const JsonInput &input, Project &project);

private:
    static void readObject(const JsonInput &input, int row, Project &project);
};

} // namespace Rlg
