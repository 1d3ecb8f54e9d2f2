// The level picture tool's image output: an 8-bit RGBA image written as a PNG file by the asset
// generator's PNG writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes `rgba` (rows from the top, four bytes a pixel, `width` x `height` pixels) to `path`. False
// with the reason in `error` when the file cannot be written or the image size does not match.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);
