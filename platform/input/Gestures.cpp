/*
 * Builds gestures as lists of input frames to be played one at a time. PointerFrame makes the
 * one-finger frames of Tap and Drag, TwoFingerFrame those of Pinch. A drag or pinch has moves + 2
 * frames, and its release repeats the last position with a zero delta.
 */
#include "platform/input/Gestures.h"

#include <cassert>

namespace hog {
namespace {

InputFrame PointerFrame(Vector2 at, TouchPhase phase, Vector2 delta) {
    InputFrame frame;
    frame.PointerPosition = at;
    frame.PrimaryDown = phase == TouchPhase::Began;
    frame.PrimaryUp = phase == TouchPhase::Ended;
    // Already true on the frame of the press, and false on that of the release.
    frame.PrimaryHeld = phase != TouchPhase::Ended;
    frame.Touches.push_back(Touch{0, phase, at, delta});
    return frame;
}

// Deltas are measured from the previous frame's positions, so they add up exactly.
InputFrame TwoFingerFrame(Vector2 center, float distance, TouchPhase phase, const InputFrame* previous) {
    InputFrame frame;
    frame.PointerPosition = center;
    Vector2 half(distance / 2, 0);
    for (Vector2 at : {center - half, center + half}) {
        int finger = static_cast<int>(frame.Touches.size());
        // A Moved frame needs previous, which is dereferenced here; the other phases may pass
        // null. Around (100, 50), going from distance 40 to 80 takes the left finger from x 80 to
        // 60, a delta of -20, and the right one from 120 to 140.
        Vector2 delta =
            phase == TouchPhase::Moved ? at - previous->Touches[static_cast<size_t>(finger)].Position : Vector2();
        frame.Touches.push_back(Touch{finger, phase, at, delta});
    }
    return frame;
}

} // namespace

std::vector<InputFrame> Gestures::Tap(Vector2 at) {
    return {PointerFrame(at, TouchPhase::Began, {}), PointerFrame(at, TouchPhase::Ended, {})};
}

std::vector<InputFrame> Gestures::Drag(Vector2 from, Vector2 to, int moves) {
    assert(moves >= 1);
    std::vector<InputFrame> frames{PointerFrame(from, TouchPhase::Began, {})};
    Vector2 last = from;
    for (int i = 1; i <= moves; ++i) {
        // The last step takes the end point itself, so that rounding in Lerp cannot miss it.
        Vector2 at = i == moves ? to : Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(moves));
        frames.push_back(PointerFrame(at, TouchPhase::Moved, at - last));
        last = at;
    }
    frames.push_back(PointerFrame(to, TouchPhase::Ended, {}));
    return frames;
}

std::vector<InputFrame> Gestures::Pinch(Vector2 center, float fromDistance, float toDistance, int moves) {
    assert(moves >= 1);
    std::vector<InputFrame> frames{TwoFingerFrame(center, fromDistance, TouchPhase::Began, nullptr)};
    for (int i = 1; i <= moves; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(moves);
        float distance = i == moves ? toDistance : fromDistance + (toDistance - fromDistance) * t;
        // The new frame is built before push_back can reallocate, so the pointer into frames is
        // still valid when read.
        frames.push_back(TwoFingerFrame(center, distance, TouchPhase::Moved, &frames.back()));
    }
    frames.push_back(TwoFingerFrame(center, toDistance, TouchPhase::Ended, nullptr));
    return frames;
}

InputFrame Gestures::Key(std::string key, Vector2 pointer) {
    InputFrame frame;
    frame.PointerPosition = pointer;
    frame.KeysDown.push_back(std::move(key));
    return frame;
}

} // namespace hog
