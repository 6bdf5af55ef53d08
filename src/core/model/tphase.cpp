#include "core/model/tphase.h"

#include "core/model/project.h"
#include "core/model/ttrend.h"
#include "core/model/ttrendgroup.h"

#include <algorithm>
#include <vector>

namespace Rlg {

TPhase::TPhase(Project *project)
    : m_project(project)
{
    // No head is open twice: include checks IsOpen, which the heads' own
    // short lists answer, before it adds one. The list's own check for
    // duplicates would search up to 255 heads on every add.
    m_openTrends.SetAllowNil(false);
    m_stepTimes.SetAllowDuplicates(false);
    m_stepTimes.SetSorted(true);
    if (m_project) {
        for (const TTrendGroup *direction : m_project->Directions()) {
            direction->AdjustOpenSet(*this);
        }
    }
}

TPhase::~TPhase()
{
    for (TTrend *trend : m_openTrends) {
        std::erase(trend->m_openIn, this);
    }
}

void TPhase::SetMinTime(quint8 value)
{
    if (value == 0) {
        return;
    }
    m_minTime = value;
    for (int i = 0; i < m_cycleTimes.Count(); ++i) {
        if (m_cycleTimes.Items(i) < value) {
            m_cycleTimes.Put(i, value);
        }
    }
    if (m_project) {
        m_project->RecalcAllSteps();
    }
}

void TPhase::SetOpen(TTrend *trend, bool open)
{
    include(trend, open);
    if (m_project) {
        for (const TTrendGroup *direction : m_project->Directions()) {
            direction->AdjustOpenSet(*this);
        }
        m_project->RecalcAllSteps();
    }
}

void TPhase::OpenAll(const std::vector<TTrend *> &trends)
{
    for (TTrend *trend : trends) {
        include(trend, true);
    }
    if (m_project) {
        for (const TTrendGroup *direction : m_project->Directions()) {
            direction->AdjustOpenSet(*this);
        }
        m_project->RecalcAllSteps();
    }
}

void TPhase::OpenOnly(const std::vector<TTrend *> &trends)
{
    // Copied first: closing a head takes it out of m_openTrends.
    const std::vector<TTrend *> open(m_openTrends.begin(), m_openTrends.end());
    for (TTrend *trend : open) {
        if (std::find(trends.begin(), trends.end(), trend) == trends.end()) {
            include(trend, false);
        }
    }
    OpenAll(trends);
}

void TPhase::include(TTrend *trend, bool open)
{
    if (!trend || IsOpen(trend) == open) {
        return;
    }
    if (open) {
        m_openTrends.Add(trend);
        trend->m_openIn.push_back(this);
    } else {
        m_openTrends.Remove(trend);
        std::erase(trend->m_openIn, this);
    }
}

quint8 TPhase::IntermediateDuration(int k) const
{
    const int n = m_stepTimes.Count();
    const int boundary = m_stepTimes.Items(n - 1 - k);
    return quint8(k < n - 1 ? boundary - m_stepTimes.Items(n - 2 - k) : boundary);
}

void TPhase::SetCycleTime(int index, quint8 value)
{
    m_cycleTimes.Put(index, std::max(value, m_minTime));
    // The border copies of the first and last working phases carry their
    // durations too, and nothing else would bring them up to date.
    if (m_project) {
        m_project->refreshBorderCopies();
    }
}

void TPhase::AddCycleTime()
{
    m_cycleTimes.Add(m_minTime);
}

void TPhase::DeleteCycleTime(int index)
{
    m_cycleTimes.Delete(index);
}

int TPhase::MaxMinTime() const
{
    int result = 255;
    for (int value : m_cycleTimes) {
        result = std::min(result, value);
    }
    return result;
}

void TPhase::Assign(const TPhase &source)
{
    if (&source == this) {
        return;
    }
    // Copied first: closing a head takes it out of m_openTrends.
    const std::vector<TTrend *> open(m_openTrends.begin(), m_openTrends.end());
    for (TTrend *trend : open) {
        if (!source.IsOpen(trend)) {
            include(trend, false);
        }
    }
    for (TTrend *trend : source.m_openTrends) {
        include(trend, true);
    }
    m_minTime = source.m_minTime;
    m_cycleTimes = source.m_cycleTimes;
}

} // namespace Rlg
