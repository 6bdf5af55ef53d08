#pragma once

// The one exception type of the core library. It carries a message in the
// program's own words, shown to the user as it stands, and optionally the
// context it was raised in (a file name, a record, an object).

#include <QByteArray>
#include <QString>

#include <exception>

namespace Rlg {

class RlgError : public std::exception
{
public:
    explicit RlgError(QString message, QString context = {});

    const QString &message() const { return m_message; }
    const QString &context() const { return m_context; }

    // The message, UTF-8 encoded.
    const char *what() const noexcept override;

private:
    QString m_message;
    QString m_context;
    QByteArray m_utf8;
};

} // namespace Rlg
