#pragma once

// ProfileFile: a text in the profile (INI) layout, as the catalogue and the
// settings file hold it: section header lines "[name]" and key lines
// "key=value". Section and key names match without regard to letter case;
// the first section and the first key of a name count. A value is the text
// after "=" with surrounding blanks removed, cut at 2047 characters.
//
// Writing a key changes its line in place (or adds the line, and the
// section, when missing) and keeps every other line as it was.

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace Rlg {

class ProfileFile
{
public:
    static constexpr int MaxValueLength = 2047;

    ProfileFile() = default;
    explicit ProfileFile(const QString &text);

    bool hasSection(const QString &section) const;
    // The key is present in the section, whatever its value (an empty one too).
    bool hasKey(const QString &section, const QString &key) const;
    std::optional<QString> value(const QString &section, const QString &key) const;

    QString readString(const QString &section, const QString &key, const QString &def) const;
    // Decimal, or hexadecimal after "$", "0x" or "0X"; def when the key is
    // missing or its value is not such an integer.
    int readInteger(const QString &section, const QString &key, int def) const;

    void writeString(const QString &section, const QString &key, const QString &value);

    // The whole text, lines ended by "\r\n".
    QString toText() const;

private:
    struct KeyLine
    {
        int line = -1;
        QString value;
    };
    int sectionLine(const QString &section) const;
    // The section's lines run from its header + 1 up to this line (exclusive).
    int sectionEnd(int headerLine) const;
    std::optional<KeyLine> findKey(const QString &section, const QString &key) const;

    void indexSections();

    QStringList m_lines;
    // Lower-case section name -> line of its first header.
    QHash<QString, int> m_sections;
};

// Profile integers: optional sign, then decimal digits, or hexadecimal digits
// after "$", "0x" or "0X". The value must fit 32 bits (hexadecimal values
// above 0x7FFFFFFF wrap to negative). Nothing else is accepted.
std::optional<int> parseProfileInteger(QStringView text);

// A string of hexadecimal digits, most significant first, keeping the low 32
// bits; empty gives 0, and so does any other character anywhere.
quint32 parseHexCode(QStringView text);

} // namespace Rlg
