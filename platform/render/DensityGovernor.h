#pragma once

#include <cstddef>
#include <vector>

namespace hog {

// How many drawing-buffer pixels a page's CSS pixel gets: the screen's density, at most
// the cap, and less where frames miss their budget. It takes each frame's time from the
// one before (the display's pacing included) and the time the frame's own work took.
// Over each window of frames, a median time beyond the budget steps the density down;
// the density goes back up only after a calm spell in which the frames keep their budget
// and the frames' own work leaves room for the larger buffer. A step up that misses
// again soon doubles the calm spell asked before the next try, so a screen that cannot
// hold the higher density does not flicker between the two.
class DensityGovernor {
public:
    static constexpr double BudgetMs = 1000.0 / 60;
    static constexpr size_t WindowFrames = 20;
    // A frame this long is a stall (a load, pictures drawn anew at another density, a
    // hidden tab), not the drawing's cost: it is left out of the window.
    static constexpr double StallMs = 250;
    static constexpr size_t CalmFramesBeforeRaise = 600;
    static constexpr size_t LongestCalm = CalmFramesBeforeRaise * 16;

    DensityGovernor(double screenDensity, double cap);

    // One frame's times in milliseconds; true when the density changed with it.
    bool Frame(double intervalMs, double workMs);
    double Density() const { return steps[step]; }

private:
    bool StepTo(size_t next);

    std::vector<double> steps;
    size_t step = 0;
    std::vector<double> intervals;
    std::vector<double> works;
    size_t calmFrames = 0;
    size_t calmNeeded = CalmFramesBeforeRaise;
    // Frames since the last step up, while its first windows are judged.
    size_t sinceRaise = 0;
    bool raised = false;
};

} // namespace hog
