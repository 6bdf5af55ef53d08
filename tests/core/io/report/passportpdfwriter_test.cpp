/*
 * Checks the passport first as HTML and then as a PDF file. The HTML test looks for a text or
 * picture from each part of a full project's document. The PDF test compares the returned page
 * count with the file's own content, then makes writing fail in two ways: in a folder that does
 * not exist, and at a file size limit. In both, the writer must throw and leave behind no partial
 * file.
 */
#include "core/io/report/passportpdfwriter.h"

#include "core/io/report/passporthtml.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/rlgerror.h"
#include "sampleprojects.h"
#include "testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

// The HTML test expects this moment as 07.03.2024 09:05:03, and a calendar for the same year.
const QDateTime CreationTime(QDate(2024, 3, 7), QTime(9, 5, 3));

TEST(PassportPdf, HoldsEverySectionOfThePassport)
{
    const std::unique_ptr<Catalogue> catalogue = sampleCatalogue();
    const std::unique_ptr<Project> project = fullProject(*catalogue);
    // Markup characters in the name must come out as text: "<b>" as "&lt;b&gt;" and "&" as
    // "&amp;", while the apostrophes stay as they are.
    project->Name = QStringLiteral("<b>Мира</b> & 'Садовая'");
    PassportHtml passport(*project, CreationTime);
    passport.setProgramPictures(ProgramPictures(*project, 2024).pictures());
    const QString html = passport.document();
    for (const char16_t *text : {u"Паспорт светофорного объекта",
                                 u"&lt;b&gt;Мира&lt;/b&gt; &amp; 'Садовая'",
                                 u"07.03.2024 09:05:03",
                                 u"Контроллер 2: РЛГ-3/32М",
                                 u"Направления и сигналы",
                                 u"Фазы и такты",
                                 u">12*</th>",
                                 u"Рабочие циклы",
                                 u"Вечер – пик, с",
                                 u"Будни",
                                 u"Пн–Пт",
                                 u"29 Февраль",
                                 u"src=\"Scheme.gif\"",
                                 u"src=\"Phase_4.gif\"",
                                 u"Временные диаграммы циклов",
                                 u"src=\"Diagram_1_0.png\"",
                                 u"Календарь 2024 года",
                                 u"src=\"Calendar.png\"",
                                 u"Составил"}) {
        EXPECT_TRUE(html.contains(QString::fromUtf16(text)))
            << QString::fromUtf16(text).toStdString();
    }
    // Finding the escaped name above does not rule out a raw copy elsewhere in the document, so
    // that is checked separately.
    EXPECT_FALSE(html.contains(QStringLiteral("<b>Мира")));
}

TEST(PassportPdf, IsWrittenOnA4PagesOrNotAtAll)
{
    const std::unique_ptr<Catalogue> catalogue = sampleCatalogue();
    const std::unique_ptr<Project> project = fullProject(*catalogue);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("паспорт.pdf"));
    const int pages = PassportPdfWriter(*project, CreationTime).write(path);
    EXPECT_GE(pages, 4);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // The character after "/Page" is part of each pattern so that "/Type /Pages", the node that
    // groups the pages, is not counted.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
              pages);
    // A4 is 210 mm wide, and 210 / 25.4 * 72 gives about 595 points.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595"));

    const QString unwritable = dir.filePath(QStringLiteral("missing/паспорт.pdf"));
    EXPECT_THROW(PassportPdfWriter(*project, CreationTime).write(unwritable), RlgError);
    EXPECT_FALSE(QFileInfo::exists(unwritable));

    // A full disk: the passport written before stays as it was.
    QString message;
    {
        // Half the size of the finished file lets writing begin and then fail on the way. The
        // limit object lives only in this block, and the message is kept outside it.
        FileSizeLimit limit(pdf.size() / 2);
        message = thrownMessage([&] { PassportPdfWriter(*project, CreationTime).write(path); });
    }
    EXPECT_EQ(message,
              QStringLiteral("Не удалось записать файл %1: файл больше допустимого размера")
                  .arg(path));
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The failed attempt used the same path, so writing straight into the old file would have left
    // it cut short or changed.
    EXPECT_EQ(kept.readAll(), pdf);
}

} // namespace
} // namespace Rlg
