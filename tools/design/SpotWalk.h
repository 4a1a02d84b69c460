#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace hog {

class HiddenObject;

// How a designer's check names an object in one of its hiding spots: its path alone for
// spot 0, "PATH, spot N" for the others.
std::string SpotName(const std::string& path, size_t spot);

// Runs `check` with the object in each of its spots in turn, given the spot's number, and
// leaves it in the spot it was in.
void ForEachSpot(HiddenObject& object, const std::function<void(size_t spot)>& check);

} // namespace hog
