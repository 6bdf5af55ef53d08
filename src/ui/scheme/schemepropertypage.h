#pragma once

// SchemePropertyPage: the scheme window's property pages. "Ничего не
// выделено" when no row is focused; "Выделена фаза" with the phase's number
// while a phase is shown; "Выделено направление" with the row's name, the
// group of the selected object (its left, top, width and height) and the
// group of the selected point (x, y and radius). The seven spin edits take
// 0 to 200. Filling them never reports an edit: valueEdited() comes only
// from the user.

#include "core/scheme/schemerect.h"

#include <QStackedWidget>

#include <array>
#include <optional>

class QGroupBox;
class QLabel;

namespace Rlg {

class TvxIntSpin;

class SchemePropertyPage : public QStackedWidget
{
    Q_OBJECT

public:
    enum class Spin { CurveX, CurveY, Width, Height, PointX, PointY, PointR };
    static constexpr int SpinCount = 7;
    static constexpr int MaxValue = 200;

    struct ObjectView
    {
        QString caption;
        SchemeRect bounds;
        // Width and height apply to a trajectory only.
        bool resizable = true;
    };
    struct PointView
    {
        QString caption;
        int x = 0;
        int y = 0;
        int radius = 0;
    };

    explicit SchemePropertyPage(QWidget *parent = nullptr);

    void showNone();
    void showPhase(const QString &phaseNumber);
    void showTrend(const QString &rowName,
                   const std::optional<ObjectView> &object,
                   const std::optional<PointView> &point);

    QWidget *nonePage() const { return m_nonePage; }
    QWidget *phasePage() const { return m_phasePage; }
    QWidget *trendPage() const { return m_trendPage; }
    QLabel *phaseLabel() const { return m_phase; }
    QLabel *trendLabel() const { return m_trend; }
    QGroupBox *objectGroup() const { return m_objectGroup; }
    QGroupBox *pointGroup() const { return m_pointGroup; }
    TvxIntSpin *spin(Spin spin) const { return m_spins[size_t(spin)]; }

signals:
    void valueEdited(Rlg::SchemePropertyPage::Spin spin, int value);

private:
    TvxIntSpin *createSpin(Spin spin, const QString &name, const QString &hint);
    void fill(Spin spin, int value);

    QWidget *m_nonePage;
    QWidget *m_phasePage;
    QWidget *m_trendPage;
    QLabel *m_phase;
    QLabel *m_trend;
    QGroupBox *m_objectGroup;
    QGroupBox *m_pointGroup;
    std::array<TvxIntSpin *, SpinCount> m_spins{};
    bool m_filling = false;
};

} // namespace Rlg
