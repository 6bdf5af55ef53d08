// Damaged and random catalogues must end in the format error, never in a
// crash or a hang. Run under the sanitizers in CI.

#include "core/io/profile/cataloguereader.h"

#include "core/bytes/crc.h"
#include "core/model/catalogue.h"
#include "testsupport.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

// Reads data; a success must yield a usable catalogue.
void readEither(const QByteArray &data)
{
    // Both ways out count as a pass. An exception of another type is not caught here and makes
    // gtest fail the test.
    try {
        auto catalogue = CatalogueReader::read(data, QStringLiteral("RLG-3.cfg"));
        // Inside a helper a fatal assertion leaves only the helper, so the caller's loop goes on
        // with its next input.
        ASSERT_GT(catalogue->Models.Count(), 0);
        for (const TModel *model : catalogue->Models) {
            for (const TModelOutput *output : model->Outputs) {
                EXPECT_GE(output->Number, 1);
            }
        }
    } catch (const RlgError &e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
}

// Takes the generator by reference so that successive calls go on along one sequence. The bytes
// may start uninitialised because the loop sets each one.
QByteArray randomBytes(QRandomGenerator &random, int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes) {
        c = char(random.bounded(256));
    }
    return bytes;
}

TEST(CatalogueReaderFuzz, RandomBytesSealedAndUnsealed)
{
    // The fixed seed gives the same inputs on each run, so a failure can be repeated.
    QRandomGenerator random(20261215);
    for (int i = 0; i < 300; ++i) {
        const QByteArray bytes = randomBytes(random, int(random.bounded(2000)));
        readEither(bytes);
        // With a matching checksum the random bytes get past the trailer check and reach the
        // parser behind it.
        readEither(SealWithCrc(bytes));
    }
}

TEST(CatalogueReaderFuzz, MutatedValidCatalogues)
{
    const QByteArray valid = sealedCatalogue(
        QStringLiteral("[General]\nMultiCascade=1\nAllRedTime=5\n"
                       "[Model#0]\nCaption=Модель\nID=$10\nRedOrder=1, 2,4\n"
                       "YellowOrder=8\nGreenOrder=10,20\nPowerMask=3\n"));
    QRandomGenerator random(7);
    // The length must be given because the text contains a zero byte, at which QByteArray would
    // otherwise stop. 34 also takes in the literal's closing zero.
    const QByteArray alphabet("[]=,$x0123456789abcdefABCDEF \r\n#\0", 34);
    for (int i = 0; i < 2000; ++i) {
        // Drops the two trailer bytes, so the edits hit the content and it can be sealed afresh
        // below.
        QByteArray content = valid.left(valid.size() - 2);
        // The upper bound is exclusive: one to five edits. A removal can empty the content, hence
        // the loop's second condition, as no position could be drawn from it.
        const int edits = int(random.bounded(1, 6));
        for (int e = 0; e < edits && !content.isEmpty(); ++e) {
            const int at = int(random.bounded(content.size()));
            switch (random.bounded(3)) {
            case 0:
                content[at] = alphabet[int(random.bounded(alphabet.size()))];
                break;
            case 1:
                content.remove(at, int(random.bounded(1, 20)));
                break;
            default:
                content.insert(at, alphabet.mid(int(random.bounded(alphabet.size())), 3));
                break;
            }
        }
        readEither(SealWithCrc(content));
        readEither(content);
    }
}

TEST(CatalogueReaderFuzz, HugeFileIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RLG-3.cfg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray block(1024 * 1024, 'A');
    // Nine blocks of 1 MiB make 9,437,184 bytes, written piecewise so that only one block is held
    // in memory.
    for (int i = 0; i < 9; ++i) {
        file.write(block);
    }
    file.close();
    EXPECT_THROW(CatalogueReader::readFile(path), RlgError);
}

TEST(CatalogueReaderFuzz, ManyModelSectionsAndLongLines)
{
    QString text;
    for (int n = 0; n < 300; ++n) {
        text += QStringLiteral("[Model#%1]\nCaption=%2\nID=%1\nRedOrder=%3\nGreenOrder=1\n"
                               "YellowOrder=\n")
                    .arg(n)
                    .arg(QString(3000, u'Ж'))
                    .arg(QStringLiteral("1,").repeated(500));
    }
    auto catalogue = catalogueFromText(text);
    // Of the 300 sections only numbers 0 to 255 are read, which makes 256 models. Each caption of
    // 3000 letters comes back cut to 2047.
    ASSERT_EQ(catalogue->Models.Count(), 256);
    EXPECT_EQ(catalogue->Models.Items(255)->ID, 255);
    EXPECT_EQ(catalogue->Models.Items(0)->Caption.size(), 2047);
}

} // namespace
} // namespace Rlg
