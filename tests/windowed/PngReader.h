#pragma once
// Reads 8-bit RGB/RGBA, non-interlaced PNG files with zlib, for the windowed
// tests' checks. Independent of the game's writer, so it also checks that.
#include <cstdint>
#include <string>
#include <vector>

struct PngImage {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<uint8_t> pixels;  // rows top-down
};

// False with the reason in `error`.
bool ReadPng(const std::string& file, PngImage& image, std::string& error);
