#pragma once

// AboutDialog: the small window "О программе...": the program's title and
// version.

#include <QDialog>

namespace Rlg {

class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);

    static QString versionText();
};

} // namespace Rlg
