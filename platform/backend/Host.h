#pragma once

#include "platform/app/Application.h"
#include "platform/time/Clock.h"

#include <memory>
#include <string>

namespace hog {

class Engine;

// What a platform gives the game: a window or none, the player's input and the focus
// changes, the frames at the platform's pace, the audio output, links opened outside
// the game and the data directory kept where the platform stores it. The game's start
// (app/GameStart) takes one; each platform is one implementation of it.
class Host {
public:
    virtual ~Host() = default;

    // The platform the game reports to its scripts.
    virtual RuntimePlatform Platform() const = 0;
    // The clock the frames run on: the real one, or one the host advances itself.
    virtual std::unique_ptr<Clock> MakeClock() const = 0;

    // Opens the window (or the drawing without one) and the audio output for the engine,
    // which from then on gets the platform's input and focus changes. False after logging
    // why it cannot; Close then undoes what was opened.
    virtual bool Open(Engine& engine) = 0;
    // One frame at the platform's pace: the input that arrived, the engine's frame, its
    // drawing. False once the run is over: the player closed the game, the game asked to
    // quit, or the host's own run has ended.
    virtual bool Frame() = 0;
    // Lets go of the window and the engine, before the engine ends.
    virtual void Close() = 0;

    // A link the game opens (already checked to be one a player may follow).
    virtual void OpenLink(const std::string& url) = 0;
    // A write into the data directory has reached the file system; where that is not yet
    // the platform's store, this copies it there. On a disk nothing is left to do.
    virtual void SyncData() {}
};

} // namespace hog
