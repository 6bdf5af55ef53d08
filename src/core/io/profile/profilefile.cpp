/*
 * Keeps a profile text as a list of lines and answers lookups from those lines, so that writing
 * one key leaves the others alone. The constructor splits the text and indexes the section
 * headers; findKey then scans the lines of one section, and the read methods and writeString are
 * built on it. The index holds line numbers, so it must be rebuilt whenever lines are added. The
 * two parsing functions at the end turn values into numbers: parseProfileInteger reports bad text,
 * while parseHexCode gives 0 for it.
 */
#include "core/io/profile/profilefile.h"

namespace Rlg {

namespace {

// The section name of a header line, or nothing for another line.
std::optional<QString> headerName(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'[')) {
        return std::nullopt;
    }
    const qsizetype close = trimmed.indexOf(u']');
    if (close < 0) {
        return std::nullopt;
    }
    // Text after the bracket is ignored: "[Model#5] x" has its bracket at 8, and the 7 characters
    // from 1 on are "Model#5".
    return trimmed.mid(1, close - 1).trimmed();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

} // namespace

ProfileFile::ProfileFile(const QString &text)
{
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            m_lines.append(current);
            current.clear();
            // "\r\n" is one line break; taken as two, it would put an empty line after each line.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
        } else {
            current.append(c);
        }
    }
    // A last line without a line break is kept, while a text ending in a break gains no extra
    // empty line.
    if (!current.isEmpty()) {
        m_lines.append(current);
    }
    indexSections();
}

void ProfileFile::indexSections()
{
    m_sections.clear();
    for (int i = 0; i < m_lines.size(); ++i) {
        if (const auto name = headerName(m_lines[i])) {
            const QString key = name->toLower();
            if (!m_sections.contains(key)) {
                m_sections.insert(key, i);
            }
        }
    }
}

int ProfileFile::sectionLine(const QString &section) const
{
    return m_sections.value(section.toLower(), -1);
}

int ProfileFile::sectionEnd(int headerLine) const
{
    int i = headerLine + 1;
    // Any header ends the section, even one repeating its name, so keys under a repeated header
    // are not found.
    while (i < m_lines.size() && !headerName(m_lines[i])) {
        ++i;
    }
    return i;
}

std::optional<ProfileFile::KeyLine> ProfileFile::findKey(const QString &section,
                                                         const QString &key) const
{
    const int header = sectionLine(section);
    if (header < 0) {
        return std::nullopt;
    }
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        const QString &line = m_lines[i];
        // The first "=" divides the line, so "a=b=c" is key "a" with value "b=c".
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            continue;
        }
        if (sameName(line.left(equals).trimmed(), key)) {
            QString value = line.mid(equals + 1).trimmed();
            value.truncate(MaxValueLength);
            return KeyLine{i, value};
        }
    }
    return std::nullopt;
}

bool ProfileFile::hasSection(const QString &section) const
{
    return sectionLine(section) >= 0;
}

bool ProfileFile::hasKey(const QString &section, const QString &key) const
{
    return findKey(section, key).has_value();
}

std::optional<QString> ProfileFile::value(const QString &section, const QString &key) const
{
    if (auto found = findKey(section, key)) {
        return found->value;
    }
    return std::nullopt;
}

QString ProfileFile::readString(const QString &section, const QString &key, const QString &def) const
{
    return value(section, key).value_or(def);
}

int ProfileFile::readInteger(const QString &section, const QString &key, int def) const
{
    const auto text = value(section, key);
    if (!text) {
        return def;
    }
    return parseProfileInteger(*text).value_or(def);
}

void ProfileFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QString line = key + u'=' + value;
    if (const auto found = findKey(section, key)) {
        // No line moves, so the section index stays valid without a rebuild.
        m_lines[found->line] = line;
        return;
    }
    const int header = sectionLine(section);
    if (header < 0) {
        m_lines.append(u'[' + section + u']');
        m_lines.append(line);
        indexSections();
        return;
    }
    // After the section's last non-blank line.
    int insertAt = sectionEnd(header);
    // Steps back over blank lines so that they still separate this section from the next. With the
    // header at 0, a key at 1, a blank at 2 and the next header at 3, the new line goes in at 2.
    while (insertAt > header + 1 && m_lines[insertAt - 1].trimmed().isEmpty()) {
        --insertAt;
    }
    m_lines.insert(insertAt, line);
    indexSections();
}

QString ProfileFile::toText() const
{
    QString text;
    for (const QString &line : m_lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

std::optional<int> parseProfileInteger(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && text[i] == u'$') {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0'
               && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    if (i >= text.size()) {
        return std::nullopt;
    }
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const int digit = hex ? hexDigit(text[i])
                              : (text[i] >= u'0' && text[i] <= u'9' ? text[i].unicode() - u'0' : -1);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * (hex ? 16 : 10) + quint64(digit);
        // Checking after each digit keeps the 64-bit value from overflowing on long input. The
        // decimal limit is one above the largest int to let -2147483648 through; without the minus
        // sign it is refused below.
        if (hex ? value > 0xFFFFFFFFull : value > 0x80000000ull) {
            return std::nullopt;
        }
    }
    if (hex) {
        const quint32 bits = quint32(value);
        // Negation is done on unsigned bits, where wrapping is defined: "$FFFFFFFF" and "-$1" both
        // give -1.
        return qint32(negative ? 0u - bits : bits);
    }
    if (!negative && value > 0x7FFFFFFFull) {
        return std::nullopt;
    }
    return negative ? int(-qint64(value)) : int(value);
}

quint32 parseHexCode(QStringView text)
{
    quint32 value = 0;
    for (QChar c : text) {
        const int digit = hexDigit(c);
        if (digit < 0) {
            return 0;
        }
        // The shift pushes older digits out at the top: "123456789" gives 0x23456789.
        value = (value << 4) | quint32(digit);
    }
    return value;
}

} // namespace Rlg
