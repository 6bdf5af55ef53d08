/*
 * Moves the two hint texts into the page, which returns them unchanged.
 */
#include "ui/pages/placeholderpage.h"

namespace Rlg {

PlaceholderPage::PlaceholderPage(QString addHint, QString deleteHint, QWidget *parent)
    : MainPage(parent)
    , m_addHint(std::move(addHint))
    , m_deleteHint(std::move(deleteHint))
{}

} // namespace Rlg
