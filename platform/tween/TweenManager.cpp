// The tween manager, in sections:
//   (top)       what every run keeps: its core for the update pass, its extras, sequence steps
//   Runs        adding, updating, finishing and killing runs
//   sequences   steps of a sequence advanced along its timeline
//   storage     compaction of dead runs, keeping creation order
//   (bottom)    the public calls, each handed to the runs

#include "platform/tween/TweenManager.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenChannels.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <concepts>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace hog {
namespace {

enum class RunKind : uint8_t { Call, Float, Vector2, Vector3, Color, Sequence };
// Sizes the per-kind counters in Compact, so Sequence has to stay the last enumerator.
constexpr size_t RunKindCount = static_cast<size_t>(RunKind::Sequence) + 1;

// The last branch needs no test because TweenValue admits just these four types; a type added
// there would be taken for Color until it gets its own branch.
template <TweenValue T>
constexpr RunKind KindOf() {
    if constexpr (std::same_as<T, float>)
        return RunKind::Float;
    else if constexpr (std::same_as<T, Vector2>)
        return RunKind::Vector2;
    else if constexpr (std::same_as<T, Vector3>)
        return RunKind::Vector3;
    else
        return RunKind::Color;
}

// Zero is a valid index, so the largest size_t marks a failed lookup.
constexpr size_t NotFound = std::numeric_limits<size_t>::max();

// What an update pass reads of every run, kept small and in one array in creation order.
struct Core {
    // Handed out in rising order from 1, which leaves 0 free to mean no run.
    uint64_t Id = 0;
    // Into the target's life token, which reads null once the target is destroyed; null
    // for a run without a target.
    Object* const* Life = nullptr;
    // Into the current loop; for a sequence, into its whole timeline.
    float Elapsed = 0;
    // Of one loop; for a sequence, of its whole timeline.
    float Duration = 0;
    float DelayLeft = 0;
    // Negative for endless; To accepts only -1 for that.
    int32_t Loops = 1;
    // Loops finished; for endless runs only its parity is kept.
    int32_t LoopsDone = 0;
    // Into the channels of a value kind, or into the sequences.
    uint32_t Slot = 0;
    // An Ease, stored narrow to keep a core within 48 bytes.
    uint8_t Easing = static_cast<uint8_t>(DefaultEase());
    RunKind Kind = RunKind::Call;
    // Set by Begin once the delay is over. A started run can no longer join a sequence, and a
    // started sequence takes no more steps.
    bool Started = false;
    bool Yoyo = false;
    bool Unscaled = false;
    bool HasCurve = false;
    // A step of a sequence, advanced by it rather than by the update pass.
    bool Owned = false;
    // The run has ended but holds its place until Compact, so indices stay put during a pass.
    bool Dead = false;
};
// Two 8-byte fields, six 4-byte fields and eight single bytes make 16 + 24 + 8 = 48 with no
// padding, so one more field breaks the count.
static_assert(sizeof(Core) == 48, "the update pass streams through every core");

// What only the start and the end of a run need, beside the cores in the same order.
struct Extras {
    // Keeps the token that Core::Life points into.
    std::shared_ptr<Object*> Token;
    // Null unless the settings gave a curve; Core::HasCurve mirrors that, so the pass reads the
    // extras only when there is one.
    std::unique_ptr<AnimationCurve> Curve;
    std::function<void()> OnComplete;
};

struct SequenceStep {
    float Start = 0;
    float End = 0;
    // 0 for a callback step, and for a made step until it starts.
    uint64_t Child = 0;
    std::function<void()> Callback;
    // Makes the step's tween as it starts, returning its id.
    std::function<uint64_t()> Make;
    bool Done = false;
};

struct SequenceSteps {
    // Start times never decrease along the list.
    std::vector<SequenceStep> Steps;
    // Every step before this one is done.
    size_t FirstOpen = 0;
    // Where a joined step starts.
    float LastStart = 0;
};

// Sets a flag for as long as user accessors run, so that runs made from them are caught.
class AccessorScope {
public:
    explicit AccessorScope(bool& flag) : active(flag) { active = true; }
    // Also runs when an accessor throws, so the flag does not stay set for the runs that follow.
    // It clears rather than restores, so scopes must not nest.
    ~AccessorScope() { active = false; }
    AccessorScope(const AccessorScope&) = delete;
    AccessorScope& operator=(const AccessorScope&) = delete;

private:
    bool& active;
};

// A null target, whether there was none or it is gone, leaves just the id.
std::string Describe(uint64_t id, const Object* target) {
    if (!target) return fmt::format("tween {}", id);
    return fmt::format("tween {} of {}", id, target->DescribeForLog());
}

} // namespace

struct TweenManager::Runs {
    std::vector<Core> cores;
    std::vector<Extras> extras;
    std::tuple<TweenChannels<float>, TweenChannels<Vector2>, TweenChannels<Vector3>, TweenChannels<Color>> channels;
    std::vector<SequenceSteps> sequences;
    uint64_t nextId = 1;
    size_t deadCount = 0;
    bool updating = false;
    bool inAccessor = false;

    // Turns a kind known at run time into its typed channels. Calls and sequences have none, so
    // callers can pass any kind without checking first.
    template <class Visit>
    void VisitChannels(RunKind kind, Visit&& visit) {
        switch (kind) {
        case RunKind::Float: visit(std::get<TweenChannels<float>>(channels)); break;
        case RunKind::Vector2: visit(std::get<TweenChannels<Vector2>>(channels)); break;
        case RunKind::Vector3: visit(std::get<TweenChannels<Vector3>>(channels)); break;
        case RunKind::Color: visit(std::get<TweenChannels<Color>>(channels)); break;
        case RunKind::Call:
        case RunKind::Sequence: break;
        }
    }

    // Binary search, valid because AddRun appends rising ids and Compact keeps their order. Dead
    // runs not yet compacted are still found, so callers check Dead themselves.
    size_t IndexOf(uint64_t id) const {
        auto found = std::lower_bound(cores.begin(), cores.end(), id,
                                      [](const Core& core, uint64_t wanted) { return core.Id < wanted; });
        return found != cores.end() && found->Id == id ? static_cast<size_t>(found - cores.begin()) : NotFound;
    }

    // True for a run without a target, and for a retired one too, since Retire clears Life; Dead
    // has to be tested separately.
    static bool TargetAlive(const Core& core) { return !core.Life || *core.Life; }

    // Appends to both arrays and returns the index; the caller fills in the other fields. For a
    // kind with storage, the slot must already exist.
    size_t AddRun(RunKind kind, uint32_t slot, Object* target) {
        assert(!inAccessor && "tween getters and setters must not start runs");
        Core core;
        core.Id = nextId++;
        core.Kind = kind;
        core.Slot = slot;
        Extras extra;
        if (target) {
            extra.Token = target->LifeToken();
            // This is the address the shared pointer holds, so it stays good when extra is moved
            // or the arrays grow.
            core.Life = extra.Token.get();
        }
        cores.push_back(core);
        extras.push_back(std::move(extra));
        return cores.size() - 1;
    }

    void Update(float scaledSeconds, float unscaledSeconds) {
        assert(!updating && "TweenManager::Update is not reentrant");
        updating = true;
        // Runs made by callbacks of this pass land past this count and wait for the next one.
        const size_t count = cores.size();
        for (size_t i = 0; i < count; ++i) {
            const Core& core = cores[i];
            if (core.Dead || core.Owned) continue;
            // Copied out because core may dangle once Advance has run a callback that adds runs.
            const float seconds = core.Unscaled ? unscaledSeconds : scaledSeconds;
            try {
                Advance(i, seconds);
            } catch (const std::exception& e) {
                // An exception from a step's getter or setter arrives here with i naming the
                // sequence, so the whole sequence stops.
                Abandon(i, e.what());
            } catch (...) {
                Abandon(i, "unknown error");
            }
        }
        updating = false;
        // Dead runs are skipped cheaply; compacting is worth it once they are a fair share.
        if (deadCount > 0 && deadCount * 8 >= cores.size()) Compact();
    }

    // Called by the pass for free-standing runs and by AdvanceSequence for steps. The target is
    // checked first, so a run whose target is gone calls none of its accessors.
    void Advance(size_t i, float seconds) {
        Core& core = cores[i];
        if (!TargetAlive(core)) {
            Retire(i);
            return;
        }
        if (!core.Started) {
            core.DelayLeft -= seconds;
            if (core.DelayLeft > 0) return;
            // Time beyond the delay counts towards the run: a delay of 0.5 met by a frame of 0.8
            // leaves -0.3, so it begins 0.3 seconds in.
            seconds = -core.DelayLeft;
            core.DelayLeft = 0;
            Begin(i);
        }
        if (core.Kind == RunKind::Sequence) {
            AdvanceSequence(i, seconds);
            return;
        }
        core.Elapsed += seconds;
        // A Duration of zero ends here on the first advance. That is how a delayed call fires, and
        // why ApplyProgress can divide by Duration.
        if (core.Elapsed >= core.Duration && !StartNextLoop(core)) {
            Finish(i);
            return;
        }
        ApplyProgress(i);
    }

    // Carries the time past the end of a loop into the loops after it; false when the last
    // loop has ended.
    static bool StartNextLoop(Core& core) {
        if (core.Duration <= 0) return false;
        // With Duration 2, Elapsed 5 and Loops 4, passed is 2, Elapsed becomes 1 and LoopsDone 2.
        // With Loops 2 the run is over and its fields stay as they are.
        const float passed = std::floor(core.Elapsed / core.Duration);
        if (core.Loops >= 0 && passed >= static_cast<float>(core.Loops - core.LoopsDone)) return false;
        core.Elapsed = std::max(0.0f, core.Elapsed - passed * core.Duration);
        const auto loops = static_cast<int64_t>(passed);
        // Parity is enough to tell the direction of a back-and-forth loop, and keeping only that
        // stops an endless count from overflowing.
        core.LoopsDone = core.Loops < 0 ? static_cast<int32_t>((core.LoopsDone + loops) & 1)
                                        : core.LoopsDone + static_cast<int32_t>(loops);
        return true;
    }

    void ApplyProgress(size_t i) {
        const Core& core = cores[i];
        const float t = core.Elapsed / core.Duration;
        // Odd loops run backwards, so t of 0.25 becomes 0.75. Flipping before easing makes the way
        // back retrace the way out.
        const float along = core.Yoyo && (core.LoopsDone & 1) ? 1 - t : t;
        const float progress =
            core.HasCurve ? extras[i].Curve->EvaluateAsEase(along) : Evaluate(static_cast<Ease>(core.Easing), along);
        AccessorScope scope(inAccessor);
        VisitChannels(core.Kind, [&](auto& kind) { kind.Apply(core.Slot, progress); });
    }

    // The start value is read here and not at creation, so a tween in a sequence starts from where
    // the steps before it left the value.
    void Begin(size_t i) {
        Core& core = cores[i];
        core.Started = true;
        AccessorScope scope(inAccessor);
        VisitChannels(core.Kind, [&](auto& kind) { kind.ReadStart(core.Slot); });
    }

    // The end of a run, reached or forced: the final value, then OnComplete.
    void Finish(size_t i) {
        if (!TargetAlive(cores[i])) {
            Retire(i);
            return;
        }
        // A run completed before it began still reads its start, because an even back-and-forth
        // run has to write that value.
        if (!cores[i].Started) Begin(i);
        if (cores[i].Kind == RunKind::Sequence) {
            FinishSteps(i);
            // A step's callback may have completed or stopped this sequence already; going on
            // would end it twice.
            if (cores[i].Dead) return;
        } else {
            WriteFinalValue(cores[i]);
        }
        // Taken out first because Retire clears the extras. Retiring before the call lets the
        // callback see this run as inactive, and killing it from there does nothing.
        std::function<void()> onComplete = std::move(extras[i].OnComplete);
        std::shared_ptr<Object*> token = extras[i].Token;
        const uint64_t id = cores[i].Id;
        Retire(i);
        RunCallback(onComplete, "completion callback", id, std::move(token));
    }

    // Goes by the loop settings alone, not by Elapsed or the curve, so a late frame and a forced
    // completion end on the same value.
    void WriteFinalValue(const Core& core) {
        // A finite back-and-forth run of an even number of loops ends where it began.
        const bool endsAtStart = core.Yoyo && core.Loops > 0 && core.Loops % 2 == 0;
        AccessorScope scope(inAccessor);
        VisitChannels(core.Kind, [&](auto& kind) {
            if (endsAtStart)
                kind.WriteStart(core.Slot);
            else
                kind.WriteEnd(core.Slot);
        });
    }

    // Ends a run without writing a value or calling OnComplete. A repeated call returns at once,
    // which keeps deadCount exact.
    void Retire(size_t i) {
        Core& core = cores[i];
        if (core.Dead) return;
        core.Dead = true;
        core.Life = nullptr;
        ++deadCount;
        VisitChannels(core.Kind, [&](auto& kind) { kind.Release(core.Slot); });
        extras[i] = Extras{};
        if (core.Kind != RunKind::Sequence) return;
        // Done steps included: one whose setter threw on its way out was marked done first.
        std::vector<SequenceStep> steps = std::move(sequences[core.Slot].Steps);
        sequences[core.Slot] = SequenceSteps{};
        for (const SequenceStep& step : steps) {
            if (step.Child == 0) continue;
            // Takes nested sequences down with it; steps that ended earlier are either not found
            // or already dead.
            if (const size_t child = IndexOf(step.Child); child != NotFound) Retire(child);
        }
    }

    void Kill(size_t i, KillMode mode) {
        assert(!inAccessor && "tween getters and setters must not kill runs");
        if (cores[i].Dead) return;
        if (mode == KillMode::Complete)
            Finish(i);
        else
            Retire(i);
    }

    // A failing getter or setter stops its run; callbacks fail on their own.
    void Abandon(size_t i, const char* reason) {
        const Object* target = cores[i].Life ? *cores[i].Life : nullptr;
        Log::Error(fmt::format("{} stopped: reading or writing its value failed: {}", Describe(cores[i].Id, target),
                               reason),
                   target);
        Retire(i);
    }

    // The token is a copy: the callback may add runs, which moves the extras.
    void RunCallback(const std::function<void()>& callback, const char* what, uint64_t id,
                     std::shared_ptr<Object*> token) {
        // Callbacks are optional, and calling an empty std::function would throw.
        if (!callback) return;
        try {
            callback();
        } catch (const std::exception& e) {
            ReportCallbackFailure(what, id, token, e.what());
        } catch (...) {
            ReportCallbackFailure(what, id, token, "unknown error");
        }
    }

    static void ReportCallbackFailure(const char* what, uint64_t id, const std::shared_ptr<Object*>& token,
                                      const char* reason) {
        // Read after the callback has run, so a target it destroyed shows up as null here.
        const Object* target = token ? *token : nullptr;
        Log::Error(fmt::format("{} of {} failed: {}", what, Describe(id, target), reason), target);
    }

    // ------------------------------------------------------------ sequences

    void AdvanceSequence(size_t i, float seconds) {
        const float before = cores[i].Elapsed;
        const float now = before + seconds;
        cores[i].Elapsed = now;
        const uint32_t slot = cores[i].Slot;
        // Callbacks may add runs and sequences, so nothing is held by reference across them.
        for (size_t k = sequences[slot].FirstOpen; k < sequences[slot].Steps.size(); ++k) {
            if (sequences[slot].Steps[k].Start > now) break;
            if (sequences[slot].Steps[k].Done) continue;
            if (sequences[slot].Steps[k].Make) {
                MakeStepTween(i, k);
                if (cores[i].Dead) return;
            }
            SequenceStep& step = sequences[slot].Steps[k];
            if (step.Child == 0) {
                step.Done = true;
                const std::function<void()> callback = std::move(step.Callback);
                RunCallback(callback, "callback step", cores[i].Id, extras[i].Token);
            } else if (const size_t child = IndexOf(step.Child); child == NotFound || cores[child].Dead) {
                step.Done = true;
            } else if (now >= step.End) {
                // Ended by the sequence's clock, so steps that meet end and start in order.
                step.Done = true;
                Finish(child);
            } else {
                Advance(child, now - std::max(before, step.Start));
                if (cores[child].Dead) sequences[slot].Steps[k].Done = true;
            }
            if (cores[i].Dead) return;
        }
        SequenceSteps& sequence = sequences[slot];
        while (sequence.FirstOpen < sequence.Steps.size() && sequence.Steps[sequence.FirstOpen].Done)
            ++sequence.FirstOpen;
        if (sequence.FirstOpen == sequence.Steps.size() && now >= cores[i].Duration) Finish(i);
    }

    // Completing a sequence: the steps it has not finished end in order, callbacks included.
    void FinishSteps(size_t i) {
        const uint32_t slot = cores[i].Slot;
        for (size_t k = sequences[slot].FirstOpen; k < sequences[slot].Steps.size(); ++k) {
            if (sequences[slot].Steps[k].Done) continue;
            if (sequences[slot].Steps[k].Make) {
                MakeStepTween(i, k);
                if (cores[i].Dead) return;
            }
            SequenceStep& step = sequences[slot].Steps[k];
            step.Done = true;
            if (step.Child == 0) {
                const std::function<void()> callback = std::move(step.Callback);
                RunCallback(callback, "callback step", cores[i].Id, extras[i].Token);
            } else if (const size_t child = IndexOf(step.Child); child != NotFound && !cores[child].Dead) {
                Finish(child);
            }
            if (cores[i].Dead) return;
        }
        sequences[slot].FirstOpen = sequences[slot].Steps.size();
    }

    // A made step whose maker fails or gives no live tween is left as an empty callback step.
    void MakeStepTween(size_t i, size_t k) {
        const uint32_t slot = cores[i].Slot;
        const std::function<uint64_t()> make = std::move(sequences[slot].Steps[k].Make);
        sequences[slot].Steps[k].Make = nullptr;
        uint64_t made = 0;
        RunCallback([&] { made = make(); }, "step maker", cores[i].Id, extras[i].Token);
        const size_t c = made ? IndexOf(made) : NotFound;
        if (c == NotFound || cores[c].Dead) return;
        if (cores[i].Dead) {
            Retire(c);
            return;
        }
        assert(c > i && !cores[c].Started && !cores[c].Owned && cores[c].Loops > 0 &&
               "a made step takes a new tween of its own that has not started and ends");
        cores[c].Owned = true;
        sequences[slot].Steps[k].Child = made;
    }

    // Looks up a sequence that can still be extended. Once it has started, its clock may already
    // be past the place of a new step.
    size_t OpenSequence(uint64_t id) const {
        const size_t i = IndexOf(id);
        assert(i != NotFound && !cores[i].Dead && !cores[i].Started && cores[i].Kind == RunKind::Sequence &&
               "a sequence is built in full before its first update");
        return i;
    }

    void AddStep(uint64_t sequenceId, uint64_t childId, StepPlacement placement) {
        const size_t s = OpenSequence(sequenceId);
        const size_t c = IndexOf(childId);
        assert(c != NotFound && c != s && !cores[c].Dead && !cores[c].Started && !cores[c].Owned &&
               "a sequence takes tweens that have not started and belong to no other sequence");
        assert(cores[c].Loops > 0 && "a sequence cannot hold an endless tween");
        cores[c].Owned = true;
        const float length = cores[c].DelayLeft + cores[c].Duration * static_cast<float>(cores[c].Loops);
        SequenceSteps& sequence = sequences[cores[s].Slot];
        const float start = placement == StepPlacement::AfterAll ? cores[s].Duration : sequence.LastStart;
        sequence.Steps.push_back(SequenceStep{start, start + length, childId, {}, {}, false});
        sequence.LastStart = start;
        cores[s].Duration = std::max(cores[s].Duration, start + length);
    }

    void AddCallbackStep(uint64_t sequenceId, std::function<void()> callback) {
        const size_t s = OpenSequence(sequenceId);
        SequenceSteps& sequence = sequences[cores[s].Slot];
        const float start = cores[s].Duration;
        sequence.Steps.push_back(SequenceStep{start, start, 0, std::move(callback), {}, false});
        sequence.LastStart = start;
    }

    void AddMadeStep(uint64_t sequenceId, float seconds, std::function<uint64_t()> make) {
        assert(seconds >= 0 && "a step cannot take negative time");
        const size_t s = OpenSequence(sequenceId);
        SequenceSteps& sequence = sequences[cores[s].Slot];
        const float start = cores[s].Duration;
        sequence.Steps.push_back(SequenceStep{start, start + seconds, 0, {}, std::move(make), false});
        sequence.LastStart = start;
        cores[s].Duration = start + seconds;
    }

    void AddInterval(uint64_t sequenceId, float seconds) {
        assert(seconds >= 0 && "an interval cannot be negative");
        cores[OpenSequence(sequenceId)].Duration += seconds;
    }

    // ------------------------------------------------------------ storage

    // Drops dead runs, keeping creation order; each kind's slots follow the same order.
    void Compact() {
        std::array<uint32_t, RunKindCount> used{};
        size_t kept = 0;
        for (size_t i = 0; i < cores.size(); ++i) {
            if (cores[i].Dead) continue;
            Core& core = cores[i];
            const uint32_t slot = used[static_cast<size_t>(core.Kind)]++;
            if (core.Kind == RunKind::Sequence && slot != core.Slot) sequences[slot] = std::move(sequences[core.Slot]);
            VisitChannels(core.Kind, [&](auto& kind) { kind.Move(core.Slot, slot); });
            core.Slot = slot;
            if (kept != i) {
                cores[kept] = core;
                extras[kept] = std::move(extras[i]);
            }
            ++kept;
        }
        cores.resize(kept);
        extras.resize(kept);
        sequences.resize(used[static_cast<size_t>(RunKind::Sequence)]);
        for (RunKind kind : {RunKind::Float, RunKind::Vector2, RunKind::Vector3, RunKind::Color})
            VisitChannels(kind, [&](auto& each) { each.Truncate(used[static_cast<size_t>(kind)]); });
        deadCount = 0;
    }
};

TweenManager::TweenManager() : runs(std::make_unique<Runs>()) {}

// Defined here, where Runs is complete, because unique_ptr needs that to delete it.
TweenManager::~TweenManager() = default;

template <TweenValue T>
Tween TweenManager::To(Object& target, std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                       TweenSettings settings) {
    assert(getter && setter && "a tween needs a getter and a setter");
    assert(duration >= 0 && settings.Delay >= 0 && "tween times cannot be negative");
    assert((settings.Loops >= 1 || (settings.Loops == -1 && duration > 0)) &&
           "loops are 1 or more, or -1 without end for a tween that takes time");
    const uint32_t slot = std::get<TweenChannels<T>>(runs->channels).Add(end, std::move(getter), std::move(setter));
    const size_t i = runs->AddRun(KindOf<T>(), slot, &target);
    Core& core = runs->cores[i];
    core.Duration = duration;
    core.DelayLeft = settings.Delay;
    core.Loops = settings.Loops;
    core.Yoyo = settings.Looping == LoopType::Yoyo;
    core.Unscaled = settings.Timing == UpdateType::Unscaled;
    core.Easing = static_cast<uint8_t>(settings.Easing);
    core.HasCurve = settings.Curve.has_value();
    Extras& extra = runs->extras[i];
    if (settings.Curve) extra.Curve = std::make_unique<AnimationCurve>(std::move(*settings.Curve));
    extra.OnComplete = std::move(settings.OnComplete);
    return Tween(this, core.Id);
}

// The template's body is in this source file, so each type TweenValue allows is instantiated here
// for other files to link against.
template Tween TweenManager::To<float>(Object&, std::function<float()>, std::function<void(float)>, float, float,
                                       TweenSettings);
template Tween TweenManager::To<Vector2>(Object&, std::function<Vector2()>, std::function<void(Vector2)>, Vector2,
                                         float, TweenSettings);
template Tween TweenManager::To<Vector3>(Object&, std::function<Vector3()>, std::function<void(Vector3)>, Vector3,
                                         float, TweenSettings);
template Tween TweenManager::To<Color>(Object&, std::function<Color()>, std::function<void(Color)>, Color, float,
                                       TweenSettings);

// Duration stays 0, so the run finishes once the delay is over and the callback fires as its
// OnComplete. Killing it with Complete fires the callback early; Stop drops it.
Tween TweenManager::DelayedCall(float seconds, std::function<void()> callback, UpdateType timing) {
    assert(seconds >= 0 && "a delay cannot be negative");
    const size_t i = runs->AddRun(RunKind::Call, 0, nullptr);
    runs->cores[i].DelayLeft = seconds;
    runs->cores[i].Unscaled = timing == UpdateType::Unscaled;
    runs->extras[i].OnComplete = std::move(callback);
    return Tween(this, runs->cores[i].Id);
}

Sequence TweenManager::NewSequence(SequenceSettings settings) {
    // Retired sequences keep their slots until Compact, so a new one goes at the end.
    const auto slot = static_cast<uint32_t>(runs->sequences.size());
    runs->sequences.emplace_back();
    const size_t i = runs->AddRun(RunKind::Sequence, slot, settings.Target);
    runs->cores[i].Unscaled = settings.Timing == UpdateType::Unscaled;
    runs->extras[i].OnComplete = std::move(settings.OnComplete);
    return Sequence(this, runs->cores[i].Id);
}

void TweenManager::KillAll(const Object& target, KillMode mode) {
    Object* const* life = target.LifeToken().get();
    // Runs that the completions start are not part of it.
    const size_t count = runs->cores.size();
    for (size_t i = 0; i < count; ++i) {
        // Looked up again each round, since a completion may grow the array or end later runs.
        const Core& core = runs->cores[i];
        if (!core.Dead && !core.Owned && core.Life == life) runs->Kill(i, mode);
    }
}

void TweenManager::Update(float scaledSeconds, float unscaledSeconds) { runs->Update(scaledSeconds, unscaledSeconds); }

// Also false for a run whose target is gone but which no update has retired yet, and for ids
// already compacted away.
bool TweenManager::IsActive(uint64_t id) const {
    const size_t i = runs->IndexOf(id);
    return i != NotFound && !runs->cores[i].Dead && Runs::TargetAlive(runs->cores[i]);
}

void TweenManager::Kill(uint64_t id, KillMode mode) {
    if (const size_t i = runs->IndexOf(id); i != NotFound) runs->Kill(i, mode);
}

void TweenManager::AddStep(uint64_t sequence, const Tween& tween, StepPlacement placement) {
    // Each manager counts its ids from 1, so an id from another one could name an unrelated run
    // here.
    assert(tween.manager == this && "a sequence takes tweens of its own manager");
    runs->AddStep(sequence, tween.id, placement);
}

void TweenManager::AddMadeStep(uint64_t sequence, float seconds, std::function<Tween()> make) {
    assert(make && "a made step needs something to make its tween");
    runs->AddMadeStep(sequence, seconds, [this, make = std::move(make)] {
        const Tween made = make();
        assert((!made.manager || made.manager == this) && "a sequence takes tweens of its own manager");
        return made.id;
    });
}

void TweenManager::AddCallbackStep(uint64_t sequence, std::function<void()> callback) {
    runs->AddCallbackStep(sequence, std::move(callback));
}

void TweenManager::AddInterval(uint64_t sequence, float seconds) { runs->AddInterval(sequence, seconds); }

} // namespace hog
