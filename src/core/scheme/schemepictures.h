#pragma once

// SchemePictures: the report's pictures of the intersection scheme, 200 by
// 200 pixels as the scheme editor's canvas shows them: the whole scheme
// (every trajectory silver, every label) and one picture per phase (the
// trajectories of the heads open in the phase in lime, with their labels).
// It paints a copy of the project's scheme, so making pictures never changes
// the objects the editor shows and the project file stores; the project must
// outlive it and stay unchanged while it is used.

#include "core/scheme/schemerenderer.h"

#include <QByteArray>
#include <QImage>

#include <memory>

class QIODevice;

namespace Rlg {

class Project;
class Scheme;

class SchemePictures
{
public:
    explicit SchemePictures(const Project &project);
    ~SchemePictures();
    Q_DISABLE_COPY_MOVE(SchemePictures)

    QImage schemeImage();
    // phaseIndex in the combined numbering (working phases, then call
    // phases); an index of no phase shows every row closed.
    QImage phaseImage(int phaseIndex);

    // The pictures as GIF (quantised like a loaded plan) written to out;
    // false when out did not take every byte. Throws RlgError when the
    // encoder fails.
    bool RenderSchemePicture(QIODevice &out);
    bool RenderPhasePicture(int phaseIndex, QIODevice &out);

private:
    const Project &m_project;
    std::unique_ptr<Scheme> m_scheme;
    SchemeRenderer m_renderer;
};

} // namespace Rlg
