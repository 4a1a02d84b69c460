#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

namespace hog {

// Writes the surface as a PNG file, replacing the file atomically so that a reader
// never sees half a picture. Returns the reason it could not, naming the file; empty
// on success.
std::string WritePng(SDL_Surface& surface, const std::filesystem::path& path);

// Writes what the renderer holds now, before it is presented, as a PNG file.
std::string WriteRendererPng(SDL_Renderer* renderer, const std::filesystem::path& path);

} // namespace hog
