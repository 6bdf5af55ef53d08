#include "testsupport.h"

#include "core/io/cataloguereader.h"
#include "core/io/cp1251.h"
#include "core/io/crc.h"
#include "core/model/catalogue.h"

namespace Rlg {

QByteArray sealedCatalogue(const QString &text)
{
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

} // namespace Rlg

QT_BEGIN_NAMESPACE
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
