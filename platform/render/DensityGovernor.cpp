#include "platform/render/DensityGovernor.h"

#include <algorithm>

namespace hog {
namespace {

// Two pixels per CSS pixel, then each step about a third fewer pixels to fill.
constexpr double Steps[] = {2.0, 1.5, 1.25, 1.0};
// Missing by a quarter of the budget is a missed frame, not jitter.
constexpr double MissFactor = 1.25;
// The larger buffer's work must fit in this share of the budget.
constexpr double HeadroomShare = 0.6;
// A step up that misses within these frames did not hold.
constexpr size_t RaiseTrialFrames = 2 * DensityGovernor::WindowFrames;

double Median(std::vector<double> values) {
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace

DensityGovernor::DensityGovernor(double screenDensity, double cap) {
    double top = std::max(1.0, std::min(screenDensity, cap));
    steps.push_back(top);
    for (double density : Steps)
        if (density < top) steps.push_back(density);
}

bool DensityGovernor::StepTo(size_t next) {
    step = next;
    intervals.clear();
    works.clear();
    calmFrames = 0;
    return true;
}

bool DensityGovernor::Frame(double intervalMs, double workMs) {
    if (intervalMs >= StallMs) return false;
    intervals.push_back(intervalMs);
    works.push_back(workMs);
    if (raised) ++sinceRaise;
    if (intervals.size() < WindowFrames) return false;
    double interval = Median(intervals);
    double work = Median(works);
    intervals.clear();
    works.clear();

    if (interval > BudgetMs * MissFactor) {
        if (raised && sinceRaise <= RaiseTrialFrames) calmNeeded = std::min(calmNeeded * 2, LongestCalm);
        raised = false;
        return step + 1 < steps.size() && StepTo(step + 1);
    }
    if (raised && sinceRaise > RaiseTrialFrames) {
        // The step up held.
        raised = false;
        calmNeeded = CalmFramesBeforeRaise;
    }
    if (step == 0) return false;
    calmFrames += WindowFrames;
    double grown = steps[step - 1] / steps[step];
    if (calmFrames < calmNeeded || work * grown * grown > BudgetMs * HeadroomShare) return false;
    raised = true;
    sinceRaise = 0;
    return StepTo(step - 1);
}

} // namespace hog
