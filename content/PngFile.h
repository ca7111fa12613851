#pragma once
// PNG files the tool writes itself (the framework only reads PNG): the splash picture and
// the contact sheet. libpng's write side, fixed settings, so the bytes are the same on
// every run.
#include <vector>

// width x height pixels 0xAARRGGBB, rows top down; alpha decides whether the file keeps
// the alpha channel (RGBA) or is plain true colour (RGB). False when libpng fails.
bool EncodePng(int width, int height, const std::vector<unsigned>& argb, bool alpha,
               std::vector<unsigned char>& file);
