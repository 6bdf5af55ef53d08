#pragma once

// SettingsStrip: the project values above the controllers tree: the
// intersection's name, the system identifier, the all-red duration and the
// quick-call switch. Each user change goes straight into the project and is
// reported as an edit (typing into one value is one step); the all-red
// duration and the quick-call switch too, since they are stored and an
// unsaved change of them would otherwise be lost on closing. Showing a
// project's values fires none of these changes. The project is not owned.

#include <QWidget>

class QCheckBox;
class QLabel;

namespace Rlg {

class Project;
class TvxEdit;
class TvxIntSpin;

class SettingsStrip : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsStrip(QWidget *parent = nullptr);

    // Shows the project's values; null detaches the strip.
    void setProject(Project *project);

    // Puts the name into its edit box without treating it as the user's
    // change.
    void showName(const QString &name);
    // Set the value in the project and in its control.
    void SetAllRedTime(int value);
    void SetQuickCall(bool value);

    TvxEdit *projectNameEdit() const { return m_projectName; }
    TvxIntSpin *systemIdSpin() const { return m_systemId; }
    TvxIntSpin *allRedTimeSpin() const { return m_allRedTime; }
    QCheckBox *quickCallBox() const { return m_quickCall; }

signals:
    // The user changed the project's name.
    void nameChanged();
    // The user changed one of the values; the project is marked modified.
    void edited();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TvxIntSpin *createSpin();

    Project *m_project = nullptr;
    TvxEdit *m_projectName;
    TvxIntSpin *m_systemId;
    TvxIntSpin *m_allRedTime;
    QCheckBox *m_quickCall;
};

} // namespace Rlg
