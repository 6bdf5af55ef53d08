#pragma once

// PlaceholderPage: a page of the main window whose editor is not built yet.
// It shows nothing, offers neither add nor delete, and answers the hints its
// editor will give with nothing selected.

#include "ui/pages/mainpage.h"

namespace Rlg {

class PlaceholderPage : public MainPage
{
    Q_OBJECT

public:
    PlaceholderPage(QString addHint, QString deleteHint, QWidget *parent = nullptr);

    void setProject(Project *) override {}
    QString addHint() const override { return m_addHint; }
    QString deleteHint() const override { return m_deleteHint; }

private:
    QString m_addHint;
    QString m_deleteHint;
};

} // namespace Rlg
