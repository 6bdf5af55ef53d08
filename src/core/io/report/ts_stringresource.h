#pragma once

// TS_StringResource: one of the program's string tables, compiled into the
// program as a Qt resource under ":/S_StringTable/<name>". A table is a
// sequence of entries, each a signed 16-bit little-endian number, a length
// byte and that many Windows-1251 characters, ended by an entry numbered 0.
// The resource data lives in the program image; the object only points at
// it, so loading one is cheap and no cache is kept.

#include <QByteArray>
#include <QString>

namespace Rlg {

class TS_StringResource
{
public:
    // The resource type, the folder of the tables among the resources.
    static constexpr auto ResourceType = u"S_StringTable";

    // Loads the table name; throws RlgError "No such string resource: %1"
    // when the program holds none of that name, "Cannot lock string
    // resource" when its data cannot be reached.
    explicit TS_StringResource(const QString &name);

    const QString &name() const { return m_name; }

    // The text of entry number; empty when the table lacks it (the search
    // stops at the terminating entry or where the data ends).
    QString GetString(int number) const;

    // A string of the named table.
    static QString LoadResString(const QString &name, int number);

private:
    QString m_name;
    QByteArray m_data;
};

} // namespace Rlg
