#include "ui/checkpanel.h"

#include "ui/checkfindingsmodel.h"
#include "ui/images.h"

#include "core/check/signalprogramcheck.h"
#include "core/io/programfolder.h"
#include "core/rlgerror.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace Rlg {

namespace {

// The panel's width in average characters: at least, and at first. The
// least leaves a 640-pixel page room beside it on a laptop's screen at 150 %.
constexpr int PanelMinimumChars = 24;
constexpr int PanelPreferredChars = 88;
constexpr int PlaceColumnMaximumChars = 36;

// The check command's picture: a signal head with a tick.
QIcon checkIcon()
{
    const int size = Images::CommandSize;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(70, 70, 70));
    p.drawRoundedRect(QRectF(3.5, 1.5, 10, 21), 2, 2);
    const QColor lamps[] = {Images::redLamp(), Images::yellowLamp(), Images::greenLamp()};
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(lamps[i]);
        p.drawEllipse(QPointF(8.5, 5.5 + 6.5 * i), 2.5, 2.5);
    }
    p.setPen(QPen(QColor(20, 140, 40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(12, 15), QPointF(15.5, 19), QPointF(21.5, 9)}));
    return QIcon(pixmap);
}

// Sizes a row to its finding wrapped at the finding column's width (the tree
// asks without a width); the place keeps its one line, so that the column
// fits it.
class WrappingDelegate : public QStyledItemDelegate
{
public:
    explicit WrappingDelegate(QTreeView *view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() != CheckFindingsModel::TextColumn) {
            QStyleOptionViewItem oneLine(option);
            oneLine.features &= ~QStyleOptionViewItem::WrapText;
            return QStyledItemDelegate::sizeHint(oneLine, index);
        }
        // The style wraps only within a valid rectangle.
        QStyleOptionViewItem wrapped(option);
        wrapped.rect.setSize(
            {m_view->columnWidth(index.column()), std::max(option.rect.height(), 1)});
        return QStyledItemDelegate::sizeHint(wrapped, index);
    }

private:
    QTreeView *m_view;
};

QString notCheckedText()
{
    return QStringLiteral("Программа не проверялась");
}

} // namespace

int CheckPanel::askAbout(const CheckReport &report,
                         QMessageBox::Icon icon,
                         const QString &text,
                         QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon,
                    QStringLiteral("Проверка программы"),
                    text.arg(report.summary()),
                    buttons,
                    this);
    // Writing despite warnings is a choice to make on purpose.
    if (buttons.testFlag(QMessageBox::No)) {
        box.setDefaultButton(QMessageBox::No);
    }
    box.setDetailedText(report.lines().join(QLatin1Char('\n')));
    return box.exec();
}

CheckPanel::CheckPanel(const ProgramFolder &folder, QWidget *parent)
    : QWidget(parent)
    , m_folder(folder)
    , m_caption(new QLabel(QStringLiteral("Проверка программы"), this))
    , m_run(new QPushButton(QStringLiteral("Проверить"), this))
    , m_close(new QToolButton(this))
    , m_summary(new QLabel(this))
    , m_profiles(new QComboBox(this))
    , m_view(new QTreeView(this))
    , m_model(new CheckFindingsModel(this))
{
    setObjectName(QStringLiteral("CheckPanel"));

    m_summary->setObjectName(QStringLiteral("lbCheckSummary"));
    m_summary->setWordWrap(true);
    m_summary->setText(notCheckedText());
    m_profiles->setObjectName(QStringLiteral("cbNormProfile"));
    m_profiles->setToolTip(QStringLiteral("Нормы, по которым проверяются длительности сигналов"));
    m_run->setObjectName(QStringLiteral("btnCheck"));
    connect(m_run, &QPushButton::clicked, this, &CheckPanel::checkRequested);
    m_close->setObjectName(QStringLiteral("btnCloseCheck"));
    m_close->setText(QStringLiteral("×"));
    m_close->setToolTip(QStringLiteral("Скрыть замечания"));
    m_close->setAutoRaise(true);
    connect(m_close, &QToolButton::clicked, this, &QWidget::hide);

    m_view->setObjectName(QStringLiteral("tvFindings"));
    m_view->setModel(m_model);
    m_view->setRootIsDecorated(false);
    // A long finding takes as many lines as the panel's width asks for, so
    // it is read whole at any font size and scaling; the rows follow the
    // columns' widths.
    m_view->setUniformRowHeights(false);
    m_view->setWordWrap(true);
    m_view->setItemDelegate(new WrappingDelegate(m_view));
    m_view->setTextElideMode(Qt::ElideRight);
    // The text takes the room the place leaves, however narrow the panel.
    m_view->header()->setStretchLastSection(false);
    m_view->header()->setSectionResizeMode(CheckFindingsModel::PlaceColumn,
                                           QHeaderView::Interactive);
    m_view->header()->setSectionResizeMode(CheckFindingsModel::TextColumn, QHeaderView::Stretch);
    connect(m_view->header(), &QHeaderView::sectionResized, m_view, [this] {
        m_view->doItemsLayout();
    });
    connect(m_view, &QTreeView::activated, this, &CheckPanel::activate);

    m_caption->setObjectName(QStringLiteral("lbCheckCaption"));
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    // At the panel's least width on a large font the title takes two lines.
    m_caption->setWordWrap(true);
    m_titleRow = new QHBoxLayout;
    m_titleRow->addWidget(m_caption, 1);
    m_titleRow->addWidget(m_run);
    m_titleRow->addWidget(m_close);
    auto *norms = new QHBoxLayout;
    norms->addWidget(new QLabel(QStringLiteral("Нормы:"), this));
    norms->addWidget(m_profiles, 1);
    // Empty, and so taking no room, while the run button is in the title.
    m_runRow = new QHBoxLayout;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->addLayout(m_titleRow);
    layout->addLayout(norms);
    layout->addLayout(m_runRow);
    layout->addWidget(m_summary);
    layout->addWidget(m_view, 1);

    m_refusal = [this](const CheckReport &report) {
        askAbout(report,
                 QMessageBox::Critical,
                 QStringLiteral("Прошивки не записаны: в программе светофорного объекта есть "
                                "ошибки.\n%1"),
                 QMessageBox::Ok);
    };
    m_warningPrompt = [this](const CheckReport &report) {
        return askAbout(report,
                        QMessageBox::Warning,
                        QStringLiteral("В программе светофорного объекта есть предупреждения.\n"
                                       "%1\nЗаписать прошивки?"),
                        QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes;
    };

    m_profiles->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_profiles->setMinimumContentsLength(6);
    setMinimumWidth(fontMetrics().averageCharWidth() * PanelMinimumChars);
}

QSize CheckPanel::sizeHint() const
{
    return {fontMetrics().averageCharWidth() * PanelPreferredChars, QWidget::sizeHint().height()};
}

QAction *CheckPanel::createCheckAction(QObject *parent)
{
    auto *action = new QAction(checkIcon(), QStringLiteral("Проверить программу"), parent);
    action->setObjectName(QStringLiteral("actCheck"));
    action->setShortcut(QKeySequence(Qt::Key_F9));
    action->setToolTip(QStringLiteral("Проверить программу светофорного объекта"));
    action->setStatusTip(action->toolTip());
    return action;
}

QComboBox *CheckPanel::profileChoice() const
{
    loadProfiles();
    return m_profiles;
}

void CheckPanel::showEvent(QShowEvent *event)
{
    loadProfiles();
    QWidget::showEvent(event);
}

void CheckPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeRunButton();
    fitPlaceColumn();
}

void CheckPanel::placeRunButton()
{
    // The title's room on one line; the panel's own least width does not
    // depend on where the button is, so moving it never resizes the panel.
    const QMargins margins = layout()->contentsMargins();
    const int oneLine = m_caption->fontMetrics().horizontalAdvance(m_caption->text());
    const int needed = margins.left() + margins.right() + oneLine + m_run->sizeHint().width()
                       + m_close->sizeHint().width() + 2 * m_titleRow->spacing();
    const bool inTitle = m_titleRow->indexOf(m_run) >= 0;
    if (width() >= needed && !inTitle) {
        m_runRow->removeWidget(m_run);
        m_titleRow->insertWidget(1, m_run);
    } else if (width() < needed && inTitle) {
        m_titleRow->removeWidget(m_run);
        m_runRow->addWidget(m_run, 0, Qt::AlignLeft);
    }
}

void CheckPanel::loadProfiles() const
{
    if (m_profilesLoaded) {
        return;
    }
    m_profilesLoaded = true;
    // A profile that cannot be read is offered with its fault as a hint, and
    // cannot be chosen.
    const QString defaultFile = NormProfile::defaultProfileFile(m_folder);
    for (const QString &file : NormProfile::profileFiles(m_folder)) {
        try {
            NormProfile profile = NormProfile::readFile(file);
            m_profiles->addItem(profile.name(), int(m_loadedProfiles.size()));
            m_loadedProfiles.push_back(std::move(profile));
            if (file == defaultFile) {
                m_profiles->setCurrentIndex(m_profiles->count() - 1);
            }
        } catch (const RlgError &error) {
            m_profiles->addItem(QFileInfo(file).fileName(), -1);
            const int row = m_profiles->count() - 1;
            m_profiles->setItemData(row, error.message(), Qt::ToolTipRole);
            qobject_cast<QStandardItemModel *>(m_profiles->model())->item(row)->setEnabled(false);
        }
    }
    m_profiles->addItem(QStringLiteral("Без проверки норм"), -1);
}

NormProfile CheckPanel::profile() const
{
    loadProfiles();
    const int loaded = m_profiles->currentData().toInt();
    return loaded >= 0 ? m_loadedProfiles[size_t(loaded)] : NormProfile();
}

CheckReport CheckPanel::check(const Project &project)
{
    const NormProfile chosen = profile();
    CheckReport report;
    try {
        report = SignalProgramCheck::check(project, chosen);
    } catch (const RlgError &error) {
        report = CheckReport(chosen.isEmpty() ? QString() : chosen.name());
        CheckFinding finding;
        finding.kind = CheckFinding::Kind::Damage;
        finding.text = QStringLiteral("Образ не строится: %1").arg(error.message());
        report.add(finding);
    }
    showReport(report);
    return report;
}

bool CheckPanel::approveWriting(const Project &project)
{
    const CheckReport report = check(project);
    if (report.hasErrors()) {
        m_refusal(report);
        return false;
    }
    return report.outcome() == CheckReport::Outcome::Clean || m_warningPrompt(report);
}

void CheckPanel::clear()
{
    m_summary->setText(notCheckedText());
    m_model->setReport(CheckReport());
    hide();
}

void CheckPanel::showReport(CheckReport report)
{
    m_summary->setText(report.summary());
    m_model->setReport(std::move(report));
    if (isHidden()) {
        show();
        makeRoom();
    }
    // The place column takes what its texts need, up to a limit; the text
    // column the rest.
    m_view->resizeColumnToContents(CheckFindingsModel::PlaceColumn);
    m_placeWidth = qMin(m_view->columnWidth(CheckFindingsModel::PlaceColumn),
                        fontMetrics().averageCharWidth() * PlaceColumnMaximumChars);
    m_placeFitted = m_view->columnWidth(CheckFindingsModel::PlaceColumn);
    fitPlaceColumn();
}

void CheckPanel::fitPlaceColumn()
{
    // In a narrow panel the findings' text keeps half the list. A width the
    // user chose stays while it leaves that half.
    const int column = CheckFindingsModel::PlaceColumn;
    const int half = m_view->viewport()->width() / 2;
    const int current = m_view->columnWidth(column);
    const bool chosen = current != m_placeFitted;
    const int width = chosen ? qMin(current, half) : qMin(m_placeWidth, half);
    if (width > 0 && width != current) {
        m_view->setColumnWidth(column, width);
    }
    if (!chosen || width != current) {
        m_placeFitted = width;
    }
}

void CheckPanel::makeRoom()
{
    // Beside the pages in a splitter: the window widens by what the panel
    // lacks (as far as the screen allows), and the panel gets it.
    auto *splitter = qobject_cast<QSplitter *>(parentWidget());
    QWidget *top = window();
    if (!splitter || top == this || !top->layout()) {
        return;
    }
    top->layout()->activate();
    const int index = splitter->indexOf(this);
    const int wanted = sizeHint().width();
    const int missing = wanted - splitter->sizes().value(index);
    if (missing <= 0) {
        return;
    }
    int wider = top->width() + missing;
    const QScreen *screen = top->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    if (screen) {
        wider = qMin(wider, available.width() - (top->frameGeometry().width() - top->width()));
    }
    top->resize(wider, top->height());
    // Kept on the screen: a window that now reaches past its right edge
    // moves left.
    if (screen && top->frameGeometry().right() > available.right()) {
        top->move(qMax(available.left(), available.right() - top->frameGeometry().width() + 1),
                  top->y());
    }
    top->layout()->activate();
    QList<int> sizes = splitter->sizes();
    int total = 0;
    for (int size : sizes) {
        total += size;
    }
    const int panel = qMin(wanted, total / 2);
    for (int i = 0; i < sizes.size(); ++i) {
        sizes[i] = i == index ? panel : (total - panel) / int(sizes.size() - 1);
    }
    splitter->setSizes(sizes);
}

void CheckPanel::activate(const QModelIndex &index)
{
    emit stepActivated(index.data(CheckFindingsModel::PhaseRole).toInt(),
                       index.data(CheckFindingsModel::StepRole).toInt());
}

} // namespace Rlg
