/*
 * Binds four input controls to fields of one project, in both directions. A user's change runs
 * through a lambda that stores the value, calls the project's Edited() and then emits edited().
 * Values coming from the program go through setProject(), showName() and the two Set methods,
 * which keep the controls from reporting them as edits. The strip holds a plain pointer to the
 * project, so setProject() must be called with null or another project before the shown one is
 * destroyed.
 */
#include "ui/pages/settingsstrip.h"

#include "ui/controls/tvxedit.h"
#include "ui/controls/tvxintspin.h"

#include "core/model/project.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace Rlg {

namespace {

// The name box and the spin boxes share these outline colours, so they look alike with and without
// the focus.
const QColor OutlineColor(0, 0, 128);
const QColor FocusOutlineColor(0, 0, 255);
const QColor SpinButtonColor(239, 238, 238);

} // namespace

SettingsStrip::SettingsStrip(QWidget *parent)
    : QWidget(parent)
    , m_projectName(new TvxEdit(this))
    , m_systemId(createSpin())
    , m_allRedTime(createSpin())
    , m_quickCall(new QCheckBox(QStringLiteral("Быстрый переход в ТВП"), this))
{
    m_projectName->setObjectName(QStringLiteral("edProjectName"));
    m_projectName->setMaxLength(Project::MaxNameLength);
    m_projectName->setToolTip(QStringLiteral("Укажите наименование светофорного объекта!"));
    m_projectName->setBorderColor(OutlineColor);
    m_projectName->setFocusBorderColor(FocusOutlineColor);
    // The filter lets eventFilter() see the name box gain the focus without subclassing it.
    m_projectName->installEventFilter(this);

    m_systemId->setObjectName(QStringLiteral("seSystemID"));
    m_allRedTime->setObjectName(QStringLiteral("udAllRedTime"));
    m_allRedTime->setSuffix(QStringLiteral("с"));
    // A starting value for the time before a project is shown. It is set before the handlers are
    // connected, so nothing reacts to it.
    m_allRedTime->setPosition(3);

    m_quickCall->setObjectName(QStringLiteral("cbQuickCall"));
    // The hint is kept with its Windows line break, shown as a new line.
    m_quickCall->setToolTip(
        QStringLiteral("Переходить в ТВП \r\nне дожидаясь окончания рабочего цикла")
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    auto *nameLabel = new QLabel(QStringLiteral("Светофорный объект"), this);
    nameLabel->setBuddy(m_projectName);
    auto *systemIdLabel = new QLabel(QStringLiteral("Системный идентификатор"), this);
    systemIdLabel->setBuddy(m_systemId);
    auto *allRedLabel = new QLabel(QStringLiteral("Длительность состояния \"Все красные\""), this);
    allRedLabel->setBuddy(m_allRedTime);

    // The fields keep their size in a wide window: the name holds its 40
    // characters, the switch stands beside the all-red duration, and the
    // room left over stays at the right.
    m_projectName->setMinimumWidth(m_projectName->fontMetrics().averageCharWidth()
                                       * Project::MaxNameLength
                                   + m_projectName->fontMetrics().horizontalAdvance(u' ') * 2);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(4);
    layout->addWidget(nameLabel, 0, 0);
    // The name covers columns 1 and 2, which the rows below divide between a spin box and the
    // switch.
    layout->addWidget(m_projectName, 0, 1, 1, 2);
    layout->addWidget(systemIdLabel, 1, 0);
    layout->addWidget(m_systemId, 1, 1);
    layout->addWidget(allRedLabel, 2, 0);
    layout->addWidget(m_allRedTime, 2, 1);
    layout->addWidget(m_quickCall, 2, 2);
    // Column 3 holds no widget; as the only one with a stretch factor it takes the spare width.
    layout->setColumnStretch(3, 1);

    // textEdited is raised by the user's typing but not by setText(), so showName() needs no
    // signal blocker.
    connect(m_projectName, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!m_project) {
            return;
        }
        m_project->Name = text;
        // Name is already stored here, so a listener that reads the project gets the new text.
        emit nameChanged();
        // Each keystroke passes the same key, "name", so that typing into the box counts as one
        // step. The spin boxes pass keys of their own; the switch passes none.
        m_project->Edited(QStringLiteral("Изменить наименование"), QStringLiteral("name"));
        emit edited();
    });
    connect(m_systemId, &TvxIntSpin::changed, this, [this](int value) {
        if (!m_project) {
            return;
        }
        // createSpin() limits the range to 1 to 255, so the cast to quint8 loses nothing.
        m_project->SystemID = quint8(value);
        m_project->Edited(QStringLiteral("Изменить системный идентификатор"),
                          QStringLiteral("systemId"));
        emit edited();
    });
    // The all-red duration and the quick-call switch go into every
    // controller's image: a change is an edit like any other.
    connect(m_allRedTime, &TvxIntSpin::changed, this, [this](int value) {
        if (!m_project) {
            return;
        }
        m_project->AllRedTime = quint8(value);
        m_project->Edited(QStringLiteral("Изменить длительность \"Все красные\""),
                          QStringLiteral("allRedTime"));
        emit edited();
    });
    // toggled is also raised by setChecked(), which is why SetQuickCall() blocks the box's
    // signals.
    connect(m_quickCall, &QCheckBox::toggled, this, [this](bool checked) {
        if (!m_project) {
            return;
        }
        m_project->QuickCall = checked;
        m_project->Edited(QStringLiteral("Изменить быстрый переход в ТВП"));
        emit edited();
    });
}

TvxIntSpin *SettingsStrip::createSpin()
{
    auto *spin = new TvxIntSpin(this);
    spin->setCursor(Qt::SplitVCursor);
    spin->setCtrl3D(false);
    spin->setBorderStyle(TvxBorderStyle::Single);
    spin->setBorderColor(OutlineColor);
    spin->setFocusBorderColor(FocusOutlineColor);
    spin->setButtonColor(SpinButtonColor);
    spin->setColor(palette().color(QPalette::Base));
    // The upper limit is the largest value a quint8 holds, the type both spin values are cast to
    // when stored.
    spin->setRange(1, 255);
    spin->setIncrement(1);
    spin->setDigits(0);
    spin->setPosition(1);
    spin->setFixedSize(spin->sizeHint());
    return spin;
}

void SettingsStrip::setProject(Project *project)
{
    m_project = project;
    // After detaching, the controls go on showing their last values, but the handlers return early
    // and nothing is written.
    if (!project) {
        return;
    }
    showName(project->Name);
    {
        // The blocker lives only to the end of this block. The identifier is just displayed, while
        // the two calls below also write their values back into the project, which m_project must
        // already point to.
        const QSignalBlocker blocker(m_systemId);
        m_systemId->setPosition(project->SystemID);
    }
    SetAllRedTime(project->AllRedTime);
    SetQuickCall(project->QuickCall);
}

void SettingsStrip::showName(const QString &name)
{
    // setText() moves the cursor to the end, so an equal text is left alone: a name echoed back
    // during typing does not disturb the user's position.
    if (m_projectName->text() != name) {
        m_projectName->setText(name);
    }
}

void SettingsStrip::SetAllRedTime(int value)
{
    {
        const QSignalBlocker blocker(m_allRedTime);
        m_allRedTime->setPosition(value);
    }
    if (m_project) {
        // The position is read back from the control, so if the control limits the value, the
        // project stores what is shown. Neither Edited() nor edited() is called: this is not a
        // user's change.
        m_project->AllRedTime = quint8(m_allRedTime->position());
    }
}

void SettingsStrip::SetQuickCall(bool value)
{
    {
        const QSignalBlocker blocker(m_quickCall);
        m_quickCall->setChecked(value);
    }
    if (m_project) {
        // Stored without Edited() or edited(), as in SetAllRedTime().
        m_project->QuickCall = value;
    }
}

bool SettingsStrip::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the name selects all of it, whichever way the focus came.
    if (watched == m_projectName && event->type() == QEvent::FocusIn) {
        m_projectName->selectAll();
    }
    // The event is passed on after the selection, so the name box still does its own focus
    // handling.
    return QWidget::eventFilter(watched, event);
}

} // namespace Rlg
