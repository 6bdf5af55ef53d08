/*
 * Checks how the catalogue of controller models is read from its INI-like Windows-1251 text, which
 * ends in a two-byte checksum. Most tests compose the text from model sections, have it sealed and
 * read, and look at the settings and models that come out; others leave out or break the seal and
 * compare the message of the error. Bad single values fall back to defaults, sections that are not
 * full models are skipped, and a catalogue left with no model at all is refused. The last test
 * reads the bundled catalogue itself.
 */
#include "core/io/profile/cataloguereader.h"

#include "core/bytes/cp1251.h"
#include "core/bytes/crc.h"
#include "core/model/catalogue.h"
#include "testsupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

const QString BadFormat = QStringLiteral(
    "Файл RLG-3.cfg имеет неправильный формат\r\nили поврежден");

// The number goes into the section header only; where the section stands in the text is up to the
// caller.
QString model(int number, const QString &body)
{
    return QStringLiteral("[Model#%1]\n").arg(number) + body;
}

// Holds the keys a section needs to count as a model. ID must stay the last line, with one digit:
// a test below cuts off the final five characters, "ID=1" and its newline, to put in another ID.
const QString MinimalModel = QStringLiteral("RedOrder=1\nGreenOrder=2\nYellowOrder=4\n"
                                            "Caption=M\nID=1\n");

// Kind is tested as a bit mask, so an output with several bits set is found under each of its
// colours. The codes keep the order of the outputs.
std::vector<quint32> codes(const TModel &m, quint8 colour)
{
    std::vector<quint32> result;
    for (const TModelOutput *output : m.Outputs) {
        if (output->Kind & colour) {
            result.push_back(output->Code);
        }
    }
    return result;
}

// A switch is on as soon as its key exists: UseCollisions=0 still gives true, and only a missing
// key gives false. Section names match without regard to case. AllRedTime falls back to 3 when it
// is missing.
TEST(CatalogueReader, GeneralSwitchesCountByPresence)
{
    auto catalogue = catalogueFromText(QStringLiteral("[general]\nUseCollisions=0\nYBTime=7\n")
                                       + model(0, MinimalModel));
    EXPECT_TRUE(catalogue->Settings.UseCollisions);
    EXPECT_FALSE(catalogue->Settings.MultiCascade);
    EXPECT_FALSE(catalogue->Settings.UseYearPlan);
    EXPECT_EQ(catalogue->Settings.AllRedTime, 3);
    EXPECT_EQ(catalogue->Settings.YBTime, 7);

    // Times keep only their low byte: $105 is 261, and 261 - 256 leaves 5. A YBTime that is no
    // number falls back to 1.
    auto lowBytes = catalogueFromText(QStringLiteral("[General]\nAllRedTime=$105\nYBTime=x\n")
                                      + model(0, MinimalModel));
    EXPECT_EQ(lowBytes->Settings.AllRedTime, 5);
    EXPECT_EQ(lowBytes->Settings.YBTime, 1);
}

TEST(CatalogueReader, ModelSectionsInNumberOrderWithGaps)
{
    // Sections stand in the order 7, 256, 0, 3. Number 256 is past the last one looked for, and 3
    // has a caption but no ID or orders, so both are skipped without an error. What remains comes
    // out by number: 0 with ID 1, then 7 with ID 7.
    auto catalogue = catalogueFromText(
        model(7, MinimalModel.left(MinimalModel.size() - 5) + QStringLiteral("ID=7\n"))
        + model(256, MinimalModel) + model(0, MinimalModel)
        + model(3, QStringLiteral("Caption=x\n")));
    ASSERT_EQ(catalogue->Models.Count(), 2);
    EXPECT_EQ(catalogue->Models.Items(0)->ID, 1);
    EXPECT_EQ(catalogue->Models.Items(1)->ID, 7);
}

TEST(CatalogueReader, ModelValues)
{
    auto catalogue = catalogueFromText(
        model(0,
              QStringLiteral("RedOrder=1, 2,4\n"
                             "YellowOrder=ff\n"
                             "GreenOrder=1,2x,4\n"
                             "Caption=\n"
                             "ID=$10\n"
                             "ControllerID=259\n"
                             "PowerMask=zz\n"))
        + model(1,
                QStringLiteral("RedOrder=\nYellowOrder=\n"
                               "GreenOrder=\nCaption=Пустой\nID=abc\n"
                               "ControllerID=9\nPowerMask=3\n")));
    ASSERT_EQ(catalogue->Models.Count(), 2);
    const TModel &first = *catalogue->Models.Items(0);
    EXPECT_EQ(codes(first, OutputKind::Red), (std::vector<quint32>{1, 2, 4}));
    EXPECT_EQ(codes(first, OutputKind::Yellow), (std::vector<quint32>{255}));
    // A code that cannot be read becomes 0 instead of vanishing, so "1,2x,4" still gives three
    // outputs and the third keeps its place. Codes are hexadecimal without a prefix: ff above is
    // 255.
    EXPECT_EQ(codes(first, OutputKind::Green), (std::vector<quint32>{1, 0, 4}));
    EXPECT_EQ(first.Caption, QString());
    EXPECT_EQ(first.ID, 16);
    // ControllerID is reduced to its low byte: 259 - 256 = 3.
    EXPECT_EQ(first.ControllerID, 3);
    EXPECT_EQ(first.PowerMask, 0u);

    const TModel &second = *catalogue->Models.Items(1);
    // Empty orders are allowed as long as the keys are there; the model simply has no outputs.
    EXPECT_EQ(second.OutputCount(), 0);
    EXPECT_EQ(second.Caption, QStringLiteral("Пустой"));
    // An ID that is present but no number gives -1 and does not disqualify the model, unlike a
    // missing ID.
    EXPECT_EQ(second.ID, -1);
    EXPECT_EQ(second.ControllerID, 9);
    EXPECT_EQ(second.PowerMask, 3u);
}

TEST(CatalogueReader, TrailerEndsTheLastLine)
{
    // No newline before the trailer: its two bytes become part of the last
    // value, and the model still qualifies.
    const QByteArray sealed = SealWithCrc(toCp1251(model(0, MinimalModel) + QStringLiteral("X=1")));
    auto catalogue = CatalogueReader::read(sealed, QStringLiteral("RLG-3.cfg"));
    EXPECT_EQ(catalogue->Models.Count(), 1);
}

TEST(CatalogueReader, CaptionsAreWindows1251)
{
    QString body = MinimalModel;
    body.replace(QStringLiteral("Caption=M"), QStringLiteral("Caption=РЛГ-3/8"));
    auto catalogue = catalogueFromText(model(0, body));
    EXPECT_EQ(catalogue->Models.Items(0)->Caption, QStringLiteral("РЛГ-3/8"));
}

TEST(CatalogueReader, FormatErrors)
{
    struct Case
    {
        const char *name;
        QByteArray data;
    };
    QByteArray changed = sealedCatalogue(model(0, MinimalModel));
    // Changed after sealing: the text is still a well-formed catalogue, and only the checksum can
    // tell that a byte differs.
    changed[changed.indexOf("ID=1") + 3] = '2';
    const Case cases[] = {
        {"empty", QByteArray()},
        {"no model", sealedCatalogue(QStringLiteral("[General]\nMultiCascade=1\n"))},
        {"model without ID",
         sealedCatalogue(model(0,
                               QStringLiteral("RedOrder=1\nGreenOrder=2\n"
                                              "YellowOrder=4\nCaption=M\n")))},
        {"no trailer", toCp1251(model(0, MinimalModel))},
        {"one byte changed", changed},
    };
    // Each kind of damage ends in the same message, so the text does not say which check failed.
    // ADD_FAILURE is not fatal, and the remaining cases still run.
    for (const Case &c : cases) {
        try {
            CatalogueReader::read(c.data, QStringLiteral("RLG-3.cfg"));
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const RlgError &e) {
            EXPECT_EQ(e.message(), BadFormat) << c.name;
        }
    }
}

TEST(CatalogueReader, MissingFile)
{
    QTemporaryDir dir;
    try {
        CatalogueReader::readFile(dir.filePath(QStringLiteral("RLG-3.cfg")));
        ADD_FAILURE() << "a missing catalogue was read";
    } catch (const RlgError &e) {
        // A missing file has its own message, and it gives the bare file name without the folder.
        EXPECT_EQ(e.message(), QStringLiteral("Файл RLG-3.cfg не найден"));
    }
}

TEST(CatalogueReader, ReadsFileAndNamesItInMessages)
{
    QTemporaryDir dir;
    // Another name than usual proves that the message takes it from the path. The content has no
    // trailer, so reading it must fail.
    const QString path = dir.filePath(QStringLiteral("other.cfg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(toCp1251(model(0, MinimalModel)));
    file.close();
    try {
        CatalogueReader::readFile(path);
        ADD_FAILURE() << "an unsealed catalogue was read";
    } catch (const RlgError &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Файл other.cfg имеет неправильный формат\r\nили поврежден"));
    }
}

TEST(CatalogueReader, BundledCatalogueEnablesEveryFeature)
{
    auto catalogue = CatalogueReader::readFile(QStringLiteral(BUNDLED_CATALOGUE));
    EXPECT_TRUE(catalogue->Settings.MultiCascade);
    EXPECT_TRUE(catalogue->Settings.UseYearPlan);
    EXPECT_TRUE(catalogue->Settings.UseCollisions);
    ASSERT_EQ(catalogue->Models.Count(), 4);
    EXPECT_EQ(catalogue->Models.Items(0)->Caption, QStringLiteral("РЛГ-3/8"));
    // Outputs grow by eight from model to model, in catalogue order.
    const int expectedOutputs[] = {8, 16, 24, 32};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(catalogue->Models.Items(i)->OutputCount(), expectedOutputs[i]);
    }
    const TModel *withPower = catalogue->Models.Items(3);
    // Taken from the model with 32 outputs: PowerMask marks single outputs, so one can be a power
    // output and another not.
    EXPECT_TRUE(withPower->Output(0)->isPower());
    EXPECT_FALSE(withPower->Output(11)->isPower());
}

} // namespace
} // namespace Rlg
