/*
 * Encodes the message once, at construction, so what() can return a pointer into stored bytes.
 */
#include "core/rlgerror.h"

namespace Rlg {

RlgError::RlgError(QString message, QString context)
    : m_message(std::move(message))
    , m_context(std::move(context))
    , m_utf8(m_message.toUtf8())
{}

const char *RlgError::what() const noexcept
{
    return m_utf8.constData();
}

} // namespace Rlg
