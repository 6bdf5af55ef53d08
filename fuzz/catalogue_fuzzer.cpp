// libFuzzer target for the catalogue reader. An input whose CRC trailer
// verifies is read as it is; any other input is sealed first, so mutations
// reach past the check into the profile text. A catalogue that reads must
// hold at least one model with outputs numbered from 1; anything else must
// end in the format error. The sanitizers catch the rest.

#include "core/bytes/crc.h"
#include "core/io/profile/cataloguereader.h"
#include "core/model/catalogue.h"
#include "core/rlgerror.h"
#include "fuzzsupport.h"

#include <QByteArray>

#include <algorithm>

using Rlg::Fuzz::fault;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!Rlg::VerifyCrc(bytes)) {
        bytes = Rlg::SealWithCrc(bytes);
    }
    const QString name = QStringLiteral("RLG-3.cfg");
    std::unique_ptr<Rlg::Catalogue> catalogue;
    try {
        catalogue = Rlg::CatalogueReader::read(bytes, name);
    } catch (const Rlg::RlgError &e) {
        if (e.message() != Rlg::CatalogueReader::badFormatMessage(name)) {
            fault("an unexpected error", e.message());
        }
        return 0;
    }
    if (catalogue->Models.isEmpty()) {
        fault("a catalogue without models was read", QString());
    }
    for (const Rlg::TModel *model : catalogue->Models) {
        int number = 0;
        for (const Rlg::TModelOutput *output : model->Outputs) {
            if (output->Number < 1) {
                fault("an output numbered below 1", model->Caption);
            }
            number = std::max(number, output->Number);
        }
        if (number > model->OutputCount()) {
            fault("an output numbered past the model's outputs", model->Caption);
        }
    }
    return 0;
}
