#include "core/io/report/passportpdfwriter.h"

#include "core/io/filesetwriter.h"
#include "core/io/report/passporthtml.h"
#include "core/io/report/reportdatawriter.h"
#include "core/model/project.h"
#include "core/rlgerror.h"
#include "core/scheme/schemepictures.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <memory>
#include <vector>

namespace Rlg {

namespace {

// Pixels per inch of the layout: the pictures keep their 200 pixels at the
// size they have on a screen, about 53 mm.
constexpr int Resolution = 96;
constexpr qreal BodyPoints = 9.5;
constexpr qreal MarginMillimetres = 15;

std::vector<std::pair<QUrl, QImage>> renderPictures(const Project &project)
{
    SchemePictures pictures(project);
    std::vector<std::pair<QUrl, QImage>> rendered;
    for (int n = 0; n < project.PhaseCount(); ++n) {
        rendered.emplace_back(QUrl(ReportDataWriter::phasePictureName(n)), pictures.phaseImage(n));
    }
    rendered.emplace_back(QUrl(QString::fromUtf16(ReportDataWriter::SchemePictureName)),
                          pictures.schemeImage());
    return rendered;
}

// The program's pictures are painted at one and a half times their size:
// sharper on paper, and still quick for the hundreds of the largest project.
constexpr qreal ProgramPictureScale = 1.5;

// A part of the passport: it paints a program picture when it draws it and
// keeps none (a picture's size comes from its img element, so laying out
// paints nothing).
class PartDocument : public QTextDocument
{
public:
    explicit PartDocument(const ProgramPictures &pictures)
        : m_pictures(pictures)
    {}

protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        if (type == ImageResource) {
            const QString wanted = name.toString();
            for (const ProgramPictures::Picture &picture : m_pictures.pictures()) {
                if (picture.Name == wanted) {
                    return m_pictures.image(picture, ProgramPictureScale);
                }
            }
        }
        return QTextDocument::loadResource(type, name);
    }

private:
    const ProgramPictures &m_pictures;
};

std::vector<PassportPart> passportParts(const Project &project,
                                        QDateTime creationTime,
                                        PassportCheck check,
                                        const ProgramPictures &pictures)
{
    PassportHtml html(project, std::move(creationTime), std::move(check));
    html.setProgramPictures(pictures.pictures());
    return html.parts();
}

// Where a part's page goes.
struct Placement
{
    const QTextDocument *document;
    int partPage;
    int page;
    qreal top;
};

// The height a part laid out on pages of size body takes on its last page.
qreal lastPageHeight(const QTextDocument &document, qreal pageHeight)
{
    const QRectF last = document.documentLayout()->blockBoundingRect(document.lastBlock());
    return last.bottom() + document.documentMargin() - (document.pageCount() - 1) * pageHeight;
}

// Lays the parts out one after the other on pages of size body: a part of
// one page follows the one before on its page when it fits there and need
// not start a page; any other part starts a page and runs over as many as it
// needs. Returns the placements and sets pages to the number of pages.
std::vector<Placement> placeParts(const std::vector<std::unique_ptr<QTextDocument>> &documents,
                                  const std::vector<PassportPart> &parts,
                                  QSizeF body,
                                  int &pages)
{
    std::vector<Placement> placements;
    int page = 0;
    qreal top = 0;
    for (size_t i = 0; i < documents.size(); ++i) {
        QTextDocument &document = *documents[i];
        document.setPageSize(body);
        const int partPages = document.pageCount();
        const qreal height = lastPageHeight(document, body.height());
        const bool follows = !parts[i].newPage && partPages == 1 && top + height <= body.height();
        if (top > 0 && !follows) {
            ++page;
            top = 0;
        }
        for (int p = 0; p < partPages; ++p) {
            placements.push_back({&document, p, page + p, top});
        }
        page += partPages - 1;
        top = partPages == 1 ? top + height : height;
    }
    pages = page + 1;
    return placements;
}

} // namespace

PassportPdfWriter::PassportPdfWriter(const Project &project,
                                     QDateTime creationTime,
                                     PassportCheck check)
    : m_name(project.Name)
    , m_programPictures(project, creationTime.date().year())
    , m_parts(passportParts(project, creationTime, std::move(check), m_programPictures))
    , m_pictures(renderPictures(project))
{}

int PassportPdfWriter::write(const QString &path) const
{
    // The document is made in memory and written as a whole, so a failed
    // write keeps the file that was there.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     QPageLayout::Portrait,
                                     QMarginsF(MarginMillimetres,
                                               MarginMillimetres,
                                               MarginMillimetres,
                                               MarginMillimetres),
                                     QPageLayout::Millimeter));
    writer.setResolution(Resolution);
    writer.setTitle(QStringLiteral("Паспорт светофорного объекта: %1").arg(m_name));
    writer.setCreator(QStringLiteral("Конфигуратор контроллеров РЛГ"));

    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(BodyPoints);
    std::vector<std::unique_ptr<QTextDocument>> documents;
    for (const PassportPart &part : m_parts) {
        auto document = std::make_unique<PartDocument>(m_programPictures);
        document->documentLayout()->setPaintDevice(&writer);
        document->setDefaultFont(font);
        for (const auto &[url, image] : m_pictures) {
            document->addResource(QTextDocument::ImageResource, url, image);
        }
        document->setHtml(part.html);
        documents.push_back(std::move(document));
    }

    // The page's printable area in layout pixels, less a line at the head
    // and one at the foot.
    const QRect page = writer.pageLayout().paintRectPixels(Resolution);
    QFont marginFont = font;
    marginFont.setPointSizeF(BodyPoints - 1.5);
    const int lineHeight = QFontMetrics(marginFont, &writer).height();
    const int band = lineHeight * 2;
    const QSizeF body(page.width(), page.height() - 2 * band);
    int pages = 0;
    const std::vector<Placement> placements = placeParts(documents, m_parts, body, pages);

    QPainter painter;
    if (!painter.begin(&writer)) {
        throw RlgError(QStringLiteral("Не удалось записать файл %1").arg(path));
    }
    const QString heading = QStringLiteral("Паспорт светофорного объекта «%1»").arg(m_name);
    auto placement = placements.begin();
    for (int p = 0; p < pages; ++p) {
        if (p > 0) {
            writer.newPage();
        }
        painter.setFont(marginFont);
        painter.setPen(Qt::black);
        const QRect top(0, 0, page.width(), lineHeight);
        painter.drawText(top,
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(heading, Qt::ElideRight, top.width()));
        painter.drawLine(0, lineHeight + 2, page.width(), lineHeight + 2);
        painter.drawText(QRect(0, page.height() - lineHeight, page.width(), lineHeight),
                         Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                         QStringLiteral("Страница %1 из %2").arg(p + 1).arg(pages));

        for (; placement != placements.end() && placement->page == p; ++placement) {
            const qreal offset = placement->partPage * body.height();
            QAbstractTextDocumentLayout::PaintContext context;
            context.palette.setColor(QPalette::Text, Qt::black);
            context.clip = QRectF(0, offset, body.width(), body.height());
            painter.save();
            painter.translate(0, band + placement->top - offset);
            painter.setClipRect(context.clip);
            placement->document->documentLayout()->draw(&painter, context);
            painter.restore();
        }
    }
    painter.end();
    WriteWholeFile(path, bytes);
    return pages;
}

} // namespace Rlg
