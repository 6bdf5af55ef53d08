#pragma once

// ProgramPictures: the passport's pictures of the signal program: the timing
// diagram of every cycle and the calendar of the passport's year. A diagram
// of many heads is cut into pictures of at most HeadsPerPicture heads, each
// with its own phases, scale and legend, so every picture fits a page.
//
// The pictures are taken from the project when the object is made (the
// diagrams and the calendar as values) and painted only when one is asked
// for, one at a time: the largest project's hundreds of pictures never sit in
// memory together, and painting reads nothing of the project, so it may run
// on another thread while the project changes.

#include "core/diagram/timingdiagram.h"
#include "core/diagram/yearcalendar.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace Rlg {

class Project;
class TS_TextStream;

class ProgramPictures
{
public:
    static constexpr int HeadsPerPicture = 40;
    // The bars of a diagram are at most this wide (pixels): a page's width.
    static constexpr int BarsWidth = 560;
    static constexpr auto ScriptName = u"Pictures.js";
    static constexpr auto CalendarName = u"Calendar.png";

    struct Picture
    {
        // "Diagram_<cycle>_<part>.png" or "Calendar.png".
        QString Name;
        // "Цикл 1 «Утро»: 62 с/70 с", with "(часть 2 из 3)" for a part.
        QString Caption;
        // The cycle's index, or -1 for the calendar.
        int Cycle = -1;
        // The first of the diagram's heads the picture shows.
        int FirstRow = 0;
        // In pixels at scale 1.
        QSizeF Size;
    };

    // year: the calendar's year; headsPerPicture: at least 1.
    ProgramPictures(const Project &project, int year, int headsPerPicture = HeadsPerPicture);

    // The cycles' diagrams in cycle order, then the calendar.
    const std::vector<Picture> &pictures() const { return m_pictures; }
    // Paints a picture at scale times its size.
    QImage image(const Picture &picture, qreal scale = 1) const;

    // Writes every picture as PNG into folder, then the script "Pictures.js"
    // that names them to the passport's pages (CycleDiagrams[c]: the names
    // of cycle c's pictures; CalendarPicture), lists each file's full path
    // in helpProject (when it is not null) and returns them. Throws RlgError
    // naming the file when one cannot be written.
    QStringList Write(const QString &folder, TS_TextStream *helpProject) const;

private:
    // The part of cycle's diagram from firstRow on.
    TimingDiagram part(int cycle, int firstRow) const;

    int m_headsPerPicture;
    std::vector<TimingDiagram> m_diagrams;
    YearCalendar m_calendar;
    QStringList m_dayPlanNames;
    std::vector<Picture> m_pictures;
};

} // namespace Rlg
