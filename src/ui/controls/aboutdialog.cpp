/*
 * Builds the window once in its constructor, with the icon at the left, title and version beside
 * it and an OK button below, and then fixes its size.
 */
#include "ui/controls/aboutdialog.h"

#include "ui/images.h"
#include "ui/startup.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Rlg {

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("О программе..."));

    auto *icon = new QLabel(this);
    icon->setPixmap(Images::commandIcon(Command::About).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);

    auto *title = new QLabel(Startup::applicationTitle(), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // Scales the label's own font, so the title follows the application font: 10 points become 12.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    title->setFont(titleFont);
    auto *version = new QLabel(versionText(), this);
    version->setObjectName(QStringLiteral("version"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(version);
    text->addStretch(1);
    auto *row = new QHBoxLayout;
    row->addWidget(icon);
    row->addLayout(text, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // Comes last, since the size hint is only right once the layout holds all its widgets.
    setFixedSize(sizeHint());
}

QString AboutDialog::versionText()
{
    // RLG_VERSION has to be a string literal defined at compile time, as QStringLiteral accepts
    // nothing else.
    return QStringLiteral("Версия %1").arg(QStringLiteral(RLG_VERSION));
}

} // namespace Rlg
