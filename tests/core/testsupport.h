#pragma once

// Helpers shared by the core tests.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <ostream>

namespace Rlg {

class Catalogue;

// A catalogue read from profile text (UTF-8 here, Windows-1251 once sealed).
std::unique_ptr<Catalogue> catalogueFromText(const QString &text);

// A catalogue with one model: red codes 1, 2, 4; yellow 8, 10; green 20, 40, 80
// (hexadecimal), and the "General" switches all on.
std::unique_ptr<Catalogue> smallCatalogue();

// A catalogue with one 32-output model (ID 4): red codes 1 to 400, yellow 800
// to 100000, green 200000 to 80000000 (hexadecimal, one bit each), as the
// bundled catalogue's fourth model.
std::unique_ptr<Catalogue> largeCatalogue();

// The keys of that 32-output model, for catalogue texts that hold it in a
// section of their own.
QString largeModelKeys();

// The sealed bytes of a catalogue text.
QByteArray sealedCatalogue(const QString &text);

// The message of the RlgError call throws, or "(no error)".
QString thrownMessage(const std::function<void()> &call);

// While it lives, no file of this process may grow past bytes: a write
// beyond fails with EFBIG (SIGXFSZ is ignored meanwhile), as on a full disk,
// also for root.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    unsigned long long m_previousSoft = 0;
    void (*m_previousHandler)(int) = nullptr;
};

} // namespace Rlg

QT_BEGIN_NAMESPACE
// Lets GoogleTest print QStrings in failure messages.
void PrintTo(const QString &text, std::ostream *os);
QT_END_NAMESPACE
