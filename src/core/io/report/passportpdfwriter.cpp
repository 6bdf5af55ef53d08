#include "core/io/report/passportpdfwriter.h"

#include "core/io/report/passporthtml.h"
#include "core/io/report/reportdatawriter.h"
#include "core/model/project.h"
#include "core/rlgerror.h"
#include "core/scheme/schemepictures.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

namespace Rlg {

namespace {

// Pixels per inch of the layout: the pictures keep their 200 pixels at the
// size they have on a screen, about 53 mm.
constexpr int Resolution = 96;
constexpr qreal BodyPoints = 9.5;
constexpr qreal MarginMillimetres = 15;

void addPictures(QTextDocument &document, const Project &project)
{
    SchemePictures pictures(project);
    for (int n = 0; n < project.PhaseCount(); ++n) {
        document.addResource(QTextDocument::ImageResource,
                             QUrl(ReportDataWriter::phasePictureName(n)),
                             pictures.phaseImage(n));
    }
    document.addResource(QTextDocument::ImageResource,
                         QUrl(QString::fromUtf16(ReportDataWriter::SchemePictureName)),
                         pictures.schemeImage());
}

} // namespace

PassportPdfWriter::PassportPdfWriter(const Project &project,
                                     const Catalogue &catalogue,
                                     QDateTime creationTime)
    : m_project(project)
    , m_catalogue(catalogue)
    , m_creationTime(std::move(creationTime))
{}

int PassportPdfWriter::write(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw RlgError(
            QStringLiteral("Не удалось создать файл %1: %2").arg(path, file.errorString()));
    }
    QPdfWriter writer(&file);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     QPageLayout::Portrait,
                                     QMarginsF(MarginMillimetres,
                                               MarginMillimetres,
                                               MarginMillimetres,
                                               MarginMillimetres),
                                     QPageLayout::Millimeter));
    writer.setResolution(Resolution);
    writer.setTitle(QStringLiteral("Паспорт светофорного объекта: %1").arg(m_project.Name));
    writer.setCreator(QStringLiteral("Конфигуратор контроллеров РЛГ"));

    QTextDocument document;
    document.documentLayout()->setPaintDevice(&writer);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(BodyPoints);
    document.setDefaultFont(font);
    addPictures(document, m_project);
    document.setHtml(PassportHtml(m_project, m_catalogue, m_creationTime).document());

    // The page's printable area in layout pixels, less a line at the head
    // and one at the foot.
    const QRect page = writer.pageLayout().paintRectPixels(Resolution);
    QFont marginFont = font;
    marginFont.setPointSizeF(BodyPoints - 1.5);
    const int lineHeight = QFontMetrics(marginFont, &writer).height();
    const int band = lineHeight * 2;
    const QSizeF body(page.width(), page.height() - 2 * band);
    document.setPageSize(body);
    const int pages = document.pageCount();

    QPainter painter;
    if (!painter.begin(&writer)) {
        throw RlgError(QStringLiteral("Не удалось записать файл %1").arg(path));
    }
    const QString heading = QStringLiteral("Паспорт светофорного объекта «%1»").arg(m_project.Name);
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

        painter.save();
        painter.translate(0, band - p * body.height());
        const QRectF clip(0, p * body.height(), body.width(), body.height());
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    painter.end();
    if (!file.commit()) {
        throw RlgError(
            QStringLiteral("Не удалось записать файл %1: %2").arg(path, file.errorString()));
    }
    return pages;
}

} // namespace Rlg
