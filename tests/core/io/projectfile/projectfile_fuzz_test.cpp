// Damaged project files must end in an error or in a sound project: never in
// a crash, a leak, a hang, a read outside the file or a change to the project
// that is open. Run under the sanitizers in CI. The variants are the same on
// every run.

#include "core/io/projectfile/projectfilelayout.h"
#include "core/io/projectfile/projectfilereader.h"
#include "core/io/projectfile/schemesection.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/rlgerror.h"
#include "projectfiletestsupport.h"
#include "sampleprojects.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <exception>

namespace Rlg {
namespace {

using namespace ProjectFileLayout;

class ProjectFileFuzz : public testing::Test
{
protected:
    std::unique_ptr<Catalogue> catalogue = sampleCatalogue();
    // Stands for the project open in the window while files fail to open.
    std::unique_ptr<Project> open = fullProject(*catalogue);
    const QString openBefore = describeProject(*open);
    const QString damaged = SchemeSection::damagedFileMessage(QStringLiteral("test.RLG"));
    int readCount = 0;
    int refusedCount = 0;

    // Reads bytes: an RlgError with a message, or a project that is sound,
    // writes and reads back the same.
    void readEither(const QByteArray &bytes, bool mustFail = false)
    {
        std::unique_ptr<Project> project;
        try {
            project = projectFromBytes(bytes, *catalogue);
        } catch (const RlgError &e) {
            // Only the reader's own words: an index error of a list or any
            // other message would mean a check the reader lacks.
            ASSERT_TRUE(e.message() == damaged || e.message() == QStringLiteral("Model not found")
                        || e.message() == QStringLiteral("Unknown Scheme Object"))
                << e.message().toStdString() << " " << e.context().toStdString();
            ++refusedCount;
            return;
        } catch (const std::exception &e) {
            FAIL() << "not an RlgError: " << e.what();
        }
        ++readCount;
        ASSERT_FALSE(mustFail);
        const QString faults = modelFaults(*project);
        ASSERT_TRUE(faults.isEmpty()) << faults.toStdString();
        QByteArray written;
        try {
            written = projectBytes(*project);
        } catch (const RlgError &) {
            // A phase of the call branch may gather more open heads than the
            // file holds; the writer refuses it in words.
            return;
        }
        const auto again = projectFromBytes(written, *catalogue);
        ASSERT_EQ(describeProject(*again), describeProject(*project));
    }

    // Positions where a changed byte says most: counts and indexes at the
    // start of each section, the header's fields.
    static int interestingPosition(const QByteArray &file, QRandomGenerator &random)
    {
        const int body = int(file.size()) - 2;
        if (random.bounded(3) == 0) {
            return int(random.bounded(HeaderSize));
        }
        const int section = int(random.bounded(SectionCount + 1));
        const int start = section < SectionCount ? sectionOffset(file, Section(section))
                                                 : headerField(file, SchemeOffsetField);
        return qBound(0, start + int(random.bounded(48)), body - 1);
    }
};

TEST_F(ProjectFileFuzz, MutatedFiles)
{
    const QByteArray sources[] = {goldenFile(QStringLiteral("small")),
                                  goldenFile(QStringLiteral("minimal")),
                                  projectBytes(*open)};
    const char interesting[]
        = {0, 1, 2, 3, 4, 6, 7, 8, 11, 12, 13, char(0x7f), char(0x80), char(0xfe), char(0xff)};
    QRandomGenerator random(20260601);
    for (int i = 0; i < 3000; ++i) {
        // The full project (with its picture) in one variant out of six.
        const QByteArray &source = sources[random.bounded(6) == 0 ? 2 : random.bounded(2)];
        QByteArray body = source.first(source.size() - 2);
        switch (random.bounded(6)) {
        case 0: {
            // One byte changed and the trailer left as it was: the CRC
            // catches every such change.
            QByteArray bytes = source;
            const int at = int(random.bounded(bytes.size()));
            bytes[at] = char(bytes[at] ^ char(random.bounded(1, 256)));
            readEither(bytes, true);
            continue;
        }
        case 1:
            for (int e = int(random.bounded(1, 4)); e > 0; --e) {
                body[random.bounded(body.size())] = char(random.bounded(256));
            }
            break;
        case 2:
            for (int e = int(random.bounded(1, 3)); e > 0; --e) {
                body[interestingPosition(source, random)]
                    = interesting[random.bounded(int(sizeof interesting))];
            }
            break;
        case 3: {
            const int field = int(random.bounded(FirstSectionField, FlagsField)) & ~3;
            const qint32 value = random.bounded(2) ? qint32(random.bounded(int(body.size()) + 8))
                                                   : qint32(random.generate());
            body.replace(field, 4, leInt32(value));
            break;
        }
        case 4:
            body.truncate(int(random.bounded(body.size())));
            break;
        default: {
            const int at = interestingPosition(source, random);
            if (random.bounded(2)) {
                body.remove(at, int(random.bounded(1, 10)));
            } else {
                body.insert(at, QByteArray(int(random.bounded(1, 10)), char(random.bounded(256))));
            }
            break;
        }
        }
        readEither(resealed(body));
        if (HasFatalFailure()) {
            ADD_FAILURE() << "variant " << i;
            return;
        }
    }
    // Both outcomes were reached often enough to mean something.
    EXPECT_GT(readCount, 300);
    EXPECT_GT(refusedCount, 300);
    EXPECT_EQ(describeProject(*open), openBefore);
}

TEST_F(ProjectFileFuzz, RandomBytes)
{
    QRandomGenerator random(77);
    for (int i = 0; i < 500; ++i) {
        QByteArray body(int(random.bounded(400)), Qt::Uninitialized);
        for (char &c : body) {
            c = char(random.bounded(256));
        }
        // Half of them with a header that passes the first checks.
        if (random.bounded(2) && body.size() >= HeaderSize) {
            body.replace(0, 8, leInt32(HeaderSize) + QByteArray("\xD0\xCB\xC3\x03", 4));
        }
        readEither(resealed(body));
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_EQ(describeProject(*open), openBefore);
}

} // namespace
} // namespace Rlg
