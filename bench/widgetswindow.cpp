// The second yardstick of the program's start-up time: the configurator's
// first window built from Qt's own widgets alone, with nothing of the
// program behind it. It holds what that window shows: a toolbar of fifteen
// buttons with painted pictures, eight page buttons with their captions, the
// project's name, identifier and all-red fields, and a tree of one
// controller with its eight lamp outputs under a status bar. Its start-up
// time against the bare window's is what those widgets cost in Qt; the
// configurator's own share is what lies above it. Like rlg-configurator, it
// closes the window RLG_QUIT_AFTER_MS milliseconds after showing it.

#include "yardstick.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// A lamp drawn with antialiasing, as the configurator draws its pictures.
QIcon lampIcon(const QColor &colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(60, 60, 60));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(1.5, 1.5, size - 3, size - 3));
    return QIcon(pixmap);
}

QWidget *toolbar(QWidget *window)
{
    auto *bar = new QWidget(window);
    auto *layout = new QHBoxLayout(bar);
    const QColor colours[] = {Qt::red, Qt::yellow, Qt::green};
    for (int i = 0; i < 15; ++i) {
        auto *action = new QAction(lampIcon(colours[i % 3], 24),
                                   QStringLiteral("Команда %1").arg(i + 1),
                                   window);
        action->setStatusTip(action->text());
        auto *button = new QToolButton(bar);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setIconSize(QSize(24, 24));
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return bar;
}

QWidget *pageBar(QWidget *window)
{
    auto *bar = new QWidget(window);
    auto *layout = new QHBoxLayout(bar);
    for (const char16_t *caption : {u"&Контроллеры",
                                    u"&Направления",
                                    u"&Фазы",
                                    u"&Рабочие\nциклы",
                                    u"&Суточные\nпланы",
                                    u"Н&едельные\nпланы",
                                    u"&Годовой\nплан",
                                    u"Ко&нфликты"}) {
        auto *button = new QPushButton(QString::fromUtf16(caption), bar);
        button->setMinimumHeight(2 * button->fontMetrics().height() + 6);
        layout->addWidget(button);
    }
    return bar;
}

QWidget *projectFields(QWidget *window)
{
    auto *fields = new QWidget(window);
    auto *form = new QFormLayout(fields);
    form->addRow(QStringLiteral("Светофорный объект"),
                 new QLineEdit(QStringLiteral("Новый перекресток"), fields));
    auto *identifier = new QSpinBox(fields);
    identifier->setRange(1, 65535);
    form->addRow(QStringLiteral("Системный идентификатор"), identifier);
    auto *allRed = new QWidget(fields);
    auto *allRedLayout = new QHBoxLayout(allRed);
    allRedLayout->setContentsMargins(0, 0, 0, 0);
    auto *duration = new QSpinBox(allRed);
    duration->setSuffix(QStringLiteral(" с"));
    duration->setValue(3);
    allRedLayout->addWidget(duration);
    allRedLayout->addWidget(new QCheckBox(QStringLiteral("Быстрый переход в ТВП"), allRed));
    allRedLayout->addStretch(1);
    form->addRow(QStringLiteral("Длительность состояния \"Все красные\""), allRed);
    return fields;
}

QWidget *controllersTree(QWidget *window)
{
    auto *model = new QStandardItemModel(window);
    model->setHorizontalHeaderLabels({QStringLiteral("№/Вых."),
                                      QStringLiteral("Модель/направление"),
                                      QStringLiteral("Тип ламп/сигнал")});
    QList<QStandardItem *> controller{new QStandardItem(QStringLiteral("1")),
                                      new QStandardItem(QStringLiteral("РЛГ-3/8")),
                                      new QStandardItem(QStringLiteral("Ламповый"))};
    const struct
    {
        const char16_t *letter;
        QColor colour;
    } lamps[] = {{u"к", Qt::red}, {u"ж", Qt::yellow}, {u"з", Qt::green}};
    for (int i = 0; i < 8; ++i) {
        const auto &lamp = lamps[i < 3 ? 0 : i < 5 ? 1 : 2];
        auto *output = new QStandardItem(lampIcon(lamp.colour, 12),
                                         QString::number(i % 3 + 1)
                                             + QString::fromUtf16(lamp.letter));
        controller.first()->appendRow({output, new QStandardItem, new QStandardItem});
    }
    model->appendRow(controller);
    auto *tree = new QTreeView(window);
    tree->setModel(model);
    tree->setUniformRowHeights(true);
    tree->setAlternatingRowColors(true);
    tree->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    tree->expandAll();
    return tree;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(toolbar(&window));
    layout->addWidget(pageBar(&window));
    layout->addWidget(projectFields(&window));
    layout->addWidget(controllersTree(&window), 1);
    auto *status = new QStatusBar(&window);
    status->addWidget(new QLabel(status), 1);
    layout->addWidget(status);
    window.resize(722, 639);
    return showAndRun(window);
}
