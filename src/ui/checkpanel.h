#pragma once

// CheckPanel: the findings of the signal program check, shown beside the
// pages. A header row holds the outcome in words, the choice of norm
// profile (the profiles of the "norms" folders beside the program) and the
// button that runs the check again; below it the findings list. Activating
// a finding (double click or Enter) asks for its phase and step to be shown.
//
// The panel also guards the flash images on their way out: approveWriting
// checks them, refuses images with errors (showing why) and lets the user
// decide on warnings. The panel holds no project state: it checks the
// project it is given and keeps only the report it shows. The profiles are
// read when first needed (the panel shown, a check, the choice asked for),
// not when the window starts.

#include "core/check/checkreport.h"
#include "core/check/normprofile.h"
#include "core/io/programfolder.h"

#include <QMessageBox>
#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QTreeView;

namespace Rlg {

class CheckFindingsModel;
class Project;

class CheckPanel : public QWidget
{
    Q_OBJECT

public:
    // Shows a refusal: the report has errors, nothing was written.
    using RefusalReporter = std::function<void(const CheckReport &report)>;
    // Asks whether to write despite warnings; true: write.
    using WarningPrompt = std::function<bool(const CheckReport &report)>;

    CheckPanel(const ProgramFolder &folder, QWidget *parent = nullptr);

    // The command "Проверить программу" (F9) with its picture and hints; the
    // window owns it, shows it before any panel exists and asks the panel
    // for a check when it is triggered.
    static QAction *createCheckAction(QObject *parent);
    CheckFindingsModel *model() const { return m_model; }
    QTreeView *view() const { return m_view; }
    // The profile choice, its profiles read.
    QComboBox *profileChoice() const;

    // The chosen norm profile; an empty one when there is none.
    NormProfile profile() const;

    // Checks the project's images against the chosen profile, shows the
    // findings and the panel, and returns the report. A project of which no
    // image can be built gives a report with that one error.
    CheckReport check(const Project &project);
    // Before flash images are written or exported: checks them; with errors
    // the refusal is shown and the answer is false, with warnings the user
    // is asked; the findings stay in the panel.
    bool approveWriting(const Project &project);

    QSize sizeHint() const override;
    // Forgets the findings shown (another project came) and hides the panel.
    void clear();

    void setRefusalReporter(RefusalReporter reporter) { m_refusal = std::move(reporter); }
    void setWarningPrompt(WarningPrompt prompt) { m_warningPrompt = std::move(prompt); }

signals:
    // The panel's own button asks for the check run again.
    void checkRequested();
    // A finding was activated: the phase (combined index) and the step
    // (position among the expanded steps) it names, each -1 for none.
    void stepActivated(int phaseIndex, int step);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The run button beside the title while both fit on one line, else on
    // a line of its own below the norms.
    void placeRunButton();
    // The place column at the width its texts asked for when they were
    // shown, but at most half the list's.
    void fitPlaceColumn();

    // Reads the profiles into the choice once.
    void loadProfiles() const;
    void showReport(CheckReport report);
    void activate(const QModelIndex &index);
    // Asks the window for the room the panel wants when it appears.
    void makeRoom();
    // A message box about report: text with %1 for its summary, the
    // findings as details. Returns the button chosen.
    int askAbout(const CheckReport &report,
                 QMessageBox::Icon icon,
                 const QString &text,
                 QMessageBox::StandardButtons buttons);

    ProgramFolder m_folder;
    QLabel *m_caption;
    QPushButton *m_run;
    QToolButton *m_close;
    QHBoxLayout *m_titleRow = nullptr;
    QHBoxLayout *m_runRow = nullptr;
    int m_placeWidth = 0;
    // The place column's width as last fitted, to tell a width the user
    // chose.
    int m_placeFitted = 0;
    QLabel *m_summary;
    QComboBox *m_profiles;
    QTreeView *m_view;
    CheckFindingsModel *m_model;
    mutable bool m_profilesLoaded = false;
    mutable std::vector<NormProfile> m_loadedProfiles;
    RefusalReporter m_refusal;
    WarningPrompt m_warningPrompt;
};

} // namespace Rlg
