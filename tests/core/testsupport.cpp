/*
 * Supplies the core tests with catalogues built from text, with the text of expected errors, and
 * with a limit on file growth. Catalogue text passes through the same steps each time: it is
 * encoded, sealed with a CRC and then parsed by the catalogue reader, so the tests need no
 * catalogue file on disk.
 */
#include "testsupport.h"

#include "core/bytes/cp1251.h"
#include "core/bytes/crc.h"
#include "core/io/profile/cataloguereader.h"
#include "core/model/catalogue.h"
#include "core/rlgerror.h"

#include <csignal>
#include <sys/resource.h>

namespace Rlg {

// Only RlgError is turned into text; an exception of another type passes through to the caller.
QString thrownMessage(const std::function<void()> &call)
{
    try {
        call();
    } catch (const RlgError &e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    // The signal is ignored before the limit drops, because its default action would end the
    // process at the first write that is too long.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = {};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_previousSoft = limit.rlim_cur;
    // Only the soft limit changes. The hard limit stays as read, which lets the destructor raise
    // the soft one again without privileges.
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Undoes the constructor in reverse order: the old limit is back before the signal regains its
// handler. Limit and handler belong to the whole process, so nested objects must end in the
// opposite order to their creation.
FileSizeLimit::~FileSizeLimit()
{
    rlimit limit = {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_previousSoft);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_previousHandler);
}

QByteArray sealedCatalogue(const QString &text)
{
    // The CRC is taken over the Windows-1251 bytes, so the encoding has to come first.
    return SealWithCrc(toCp1251(text));
}

std::unique_ptr<Catalogue> catalogueFromText(const QString &text)
{
    return CatalogueReader::read(sealedCatalogue(text), QStringLiteral("RLG-3.cfg"));
}

std::unique_ptr<Catalogue> smallCatalogue()
{
    return catalogueFromText(QStringLiteral("[General]\n"
                                            "MultiCascade=\n"
                                            "UseYearPlan=\n"
                                            "UseCollisions=\n"
                                            "[Model#0]\n"
                                            "Caption=Тестовый\n"
                                            "ID=1\n"
                                            "RedOrder=1,2,4\n"
                                            "YellowOrder=8,10\n"
                                            "GreenOrder=20,40,80\n"));
}

std::unique_ptr<Catalogue> largeCatalogue()
{
    return catalogueFromText(QStringLiteral("[General]\n"
                                            "MultiCascade=1\n"
                                            "[Model#0]\n")
                             + largeModelKeys());
}

// Has no section line of its own; the caller puts one in front, as largeCatalogue() does. The 11
// red, 10 yellow and 11 green codes use each of the 32 bits once.
QString largeModelKeys()
{
    return QStringLiteral("Caption=РЛГ-3/32М\n"
                          "ID=4\n"
                          "ControllerID=4\n"
                          "RedOrder=1, 2, 4, 8, 10, 20, 40, 80, 100, 200, 400\n"
                          "YellowOrder=800, 1000, 2000, 4000, 8000, 10000, 20000, 40000, "
                          "80000, 100000\n"
                          "GreenOrder=200000, 400000, 800000, 1000000, 2000000, 4000000, "
                          "8000000, 10000000, 20000000, 40000000, 80000000\n"
                          "PowerMask=7FF\n");
}

} // namespace Rlg

QT_BEGIN_NAMESPACE
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
