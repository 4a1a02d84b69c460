#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Installer.h"
#include "platform/scene/FieldVisitor.h"

#include <array>
#include <string_view>

namespace hog {

class VirtualCamera;

// Fills a level scene's container with the services its kind of level offers.
class GameLevelInstaller : public Installer {
    HOG_COMPONENT(GameLevelInstaller)
public:
    enum class GameType { GENERAL = 0, BALLOON = 1, ONEITEM = 2 };

    GameType LevelGameType() const { return gameType; }

    // Throws std::out_of_range for a game type outside the enumeration.
    void InstallBindings(Container& container) override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    Handle<VirtualCamera> mainCamVirtual;
    GameType gameType = GameType::GENERAL;
};

template <>
struct EnumNames<GameLevelInstaller::GameType> {
    static constexpr std::array<std::string_view, 3> Names{"GENERAL", "BALLOON", "ONEITEM"};
};

} // namespace hog
