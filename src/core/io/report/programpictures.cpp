#include "core/io/report/programpictures.h"

#include "core/diagram/calendarpainter.h"
#include "core/diagram/picturefile.h"
#include "core/diagram/timingdiagrampainter.h"
#include "core/io/filesetwriter.h"
#include "core/io/report/reporttexts.h"
#include "core/io/report/ts_textstream.h"
#include "core/model/project.h"
#include "core/rlgerror.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QThreadPool>

#include <algorithm>
#include <mutex>
#include <optional>

namespace Rlg {

namespace {

TimingDiagramPainter painterFor(const TimingDiagram &diagram)
{
    const int callSeconds = diagram.HasCallBranch ? diagram.CallEnd - diagram.CallStart : 0;
    const int seconds = std::max(1, diagram.CycleLength + callSeconds);
    // Long cycles get less than a pixel a second: the bars fit the page.
    return TimingDiagramPainter(diagram,
                                PictureFile::pictureFont(),
                                std::min(qreal(ProgramPictures::BarsWidth) / seconds, qreal(8)));
}

} // namespace

ProgramPictures::ProgramPictures(const Project &project, int year, int headsPerPicture)
    : m_headsPerPicture(std::max(1, headsPerPicture))
    , m_calendar(YearCalendar::build(project, year))
    , m_dayPlanNames(YearCalendar::dayPlanNames(project))
{
    for (int cycle = 0; cycle < project.CycleCount(); ++cycle) {
        m_diagrams.push_back(TimingDiagram::build(project, cycle));
        const int rows = int(m_diagrams.back().Rows.size());
        const int parts = std::max(1, (rows + m_headsPerPicture - 1) / m_headsPerPicture);
        for (int p = 0; p < parts; ++p) {
            Picture picture;
            picture.Name = QStringLiteral("Diagram_%1_%2.png").arg(cycle).arg(p);
            picture.Caption = m_diagrams.back().Title;
            if (parts > 1) {
                picture.Caption += QStringLiteral(" (часть %1 из %2)").arg(p + 1).arg(parts);
            }
            picture.Cycle = cycle;
            picture.FirstRow = p * m_headsPerPicture;
            const TimingDiagram shown = part(cycle, picture.FirstRow);
            picture.Size = painterFor(shown).size();
            m_pictures.push_back(picture);
        }
    }
    Picture calendar;
    calendar.Name = QString::fromUtf16(CalendarName);
    calendar.Caption = QStringLiteral("Календарь %1 года").arg(year);
    calendar.Size = CalendarPainter(m_calendar, m_dayPlanNames, PictureFile::pictureFont()).size();
    m_pictures.push_back(calendar);
}

TimingDiagram ProgramPictures::part(int cycle, int firstRow) const
{
    const TimingDiagram &whole = m_diagrams[size_t(cycle)];
    if (whole.Rows.size() <= size_t(m_headsPerPicture)) {
        return whole;
    }
    // A part is the whole diagram with a share of its rows, so that whatever
    // the diagram comes to hold besides its rows reaches every part.
    TimingDiagram shown = whole;
    const auto first = whole.Rows.begin() + std::min(size_t(firstRow), whole.Rows.size());
    const auto last = first + std::min<std::ptrdiff_t>(m_headsPerPicture, whole.Rows.end() - first);
    shown.Rows.assign(first, last);
    return shown;
}

QImage ProgramPictures::image(const Picture &picture, qreal scale) const
{
    const QSize pixels = (picture.Size * scale).toSize();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (picture.Cycle >= 0) {
        const TimingDiagram shown = part(picture.Cycle, picture.FirstRow);
        painterFor(shown).paint(painter);
    } else {
        CalendarPainter(m_calendar, m_dayPlanNames, PictureFile::pictureFont()).paint(painter);
    }
    painter.end();
    return image;
}

QStringList ProgramPictures::Write(const QString &folder, TS_TextStream *helpProject) const
{
    const QDir dir(folder);
    QStringList paths;
    for (const Picture &picture : m_pictures) {
        paths << dir.filePath(picture.Name);
    }
    // Painting and encoding take most of a large project's passport: the
    // pictures are made on the thread pool, each painted, encoded and
    // written by one task, so only as many as there are threads are in
    // memory at a time. Once all tasks ended, the failure of the first
    // picture in the list that failed is reported.
    const QStringList &targets = paths;
    std::mutex failureGuard;
    std::optional<std::pair<size_t, RlgError>> failure;
    QThreadPool pool;
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        pool.start([this, i, &targets, &failureGuard, &failure] {
            try {
                QBuffer png;
                png.open(QIODevice::WriteOnly);
                QImageWriter writer(&png, "png");
                // A few flat colours and the text's shades: a palette image
                // is a quarter of the bytes to filter and pack, and zlib's
                // fastest level packs flat colours well.
                writer.setCompression(10);
                const QImage palette = image(m_pictures[i])
                                           .convertToFormat(QImage::Format_Indexed8,
                                                            Qt::ThresholdDither | Qt::AvoidDither);
                if (!writer.write(palette)) {
                    throw RlgError(QStringLiteral("Не удалось записать рисунок %1: %2")
                                       .arg(targets[qsizetype(i)], writer.errorString()));
                }
                WriteWholeFile(targets[qsizetype(i)], png.data());
            } catch (const RlgError &error) {
                const std::lock_guard lock(failureGuard);
                if (!failure || failure->first > i) {
                    failure.emplace(i, error);
                }
            }
        });
    }
    pool.waitForDone();
    if (failure) {
        throw failure->second;
    }
    if (helpProject) {
        for (const QString &path : std::as_const(paths)) {
            helpProject->WriteLn(QFile::encodeName(path));
        }
    }

    // The same layout as General.js: Windows-1251, one statement a line,
    // texts as JavaScript literals.
    const QString script = dir.filePath(QString::fromUtf16(ScriptName));
    TS_TextStream out(script, TS_TextStream::Mode::Create);
    const auto statement = [](const Picture &picture) {
        return "new DiagramPicture('" + ReportText::JsLiteral(picture.Name) + "', '"
               + ReportText::JsLiteral(picture.Caption) + "', "
               + QByteArray::number(qRound(picture.Size.width())) + ", "
               + QByteArray::number(qRound(picture.Size.height())) + ")";
    };
    for (size_t i = 0; i < m_pictures.size() && m_pictures[i].Cycle >= 0;) {
        const int cycle = m_pictures[i].Cycle;
        QByteArrayList parts;
        for (; i < m_pictures.size() && m_pictures[i].Cycle == cycle; ++i) {
            parts << statement(m_pictures[i]);
        }
        out.WriteLn("CycleDiagrams[" + QByteArray::number(cycle) + "] = [" + parts.join(", ")
                    + "];");
    }
    out.WriteLn("CalendarPicture = " + statement(m_pictures.back()) + ";");
    out.Close();
    paths << script;
    if (helpProject) {
        helpProject->WriteLn(QFile::encodeName(script));
    }
    return paths;
}

} // namespace Rlg
