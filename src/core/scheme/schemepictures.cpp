/*
 * Paints the scheme from a private copy and encodes the images as GIF. The constructor clones the
 * objects and gives the renderer its font and background. All pictures share that one copy, so
 * each image method recolours it immediately before painting.
 */
#include "core/scheme/schemepictures.h"

#include "core/model/project.h"
#include "core/scheme/gifcodec.h"
#include "core/scheme/scheme.h"
#include "core/scheme/schemecolouring.h"
#include "core/scheme/tvxschemeobject.h"

#include <QIODevice>

namespace Rlg {

namespace {

// The editor's canvas font at 96 dpi (8 points), so labels come out the size
// they have on the canvas whatever the screen.
constexpr int LabelFontPixels = 11;

std::unique_ptr<Scheme> copyScheme(const Scheme &scheme)
{
    auto copy = std::make_unique<Scheme>(scheme.rowCount());
    for (int i = 0; i < scheme.objectCount(); ++i) {
        const TvxSchemeObject *object = scheme.object(i);
        std::unique_ptr<TvxSchemeObject> clone = object->Clone();
        // The other flags are kept, but an object selected in the editor must not appear selected
        // in a picture.
        clone->SetFlags(object->Flags() & ~TvxSchemeObject::SelectedBit);
        // Each clone goes under its original's row, so row numbers mean the same in both schemes,
        // as ColourByPhase needs.
        copy->addObject(std::move(clone), scheme.rowOf(object));
    }
    return copy;
}

bool writeGif(const QImage &image, QIODevice &out)
{
    const QByteArray gif = GifCodec::encode(image);
    // A short write and an error result of -1 both differ from the size and give false.
    return out.write(gif) == gif.size();
}

} // namespace

SchemePictures::SchemePictures(const Project &project)
    : m_project(project)
    , m_scheme(copyScheme(project.scheme()))
    , m_renderer(QSize(GifCodec::PlanSize, GifCodec::PlanSize))
{
    SchemeRenderer::Panel panel;
    panel.font.setPixelSize(LabelFontPixels);
    m_renderer.setPanel(panel);
    m_renderer.setPicture(project.scheme().background());
}

// Defined here because the header only declares Scheme, and the unique_ptr needs the complete type
// to delete it.
SchemePictures::~SchemePictures() = default;

QImage SchemePictures::schemeImage()
{
    ColourWholeScheme(*m_scheme);
    return m_renderer.paint(*m_scheme, nullptr);
}

QImage SchemePictures::phaseImage(int phaseIndex)
{
    ColourByPhase(*m_scheme, m_project, m_project.PhaseByIndex(phaseIndex));
    return m_renderer.paint(*m_scheme, nullptr);
}

bool SchemePictures::RenderSchemePicture(QIODevice &out)
{
    return writeGif(schemeImage(), out);
}

bool SchemePictures::RenderPhasePicture(int phaseIndex, QIODevice &out)
{
    return writeGif(phaseImage(phaseIndex), out);
}

} // namespace Rlg
