// Pictures made in the tests: solid squares and pictures with partial alpha.
#pragma once
#include <windows.h>
#include <memory>
#include "pictures/picture.h"
#include "pictures/pnggraphic.h"

namespace tavorin::win::test {

// A PNG of one colour with the given alpha.
std::unique_ptr<TPngGraphic> SolidPng(int width, int height, COLORREF color, std::uint8_t alpha = 255);
// The same PNG in a picture.
std::unique_ptr<TPicture> SolidPicture(int width, int height, COLORREF color);

}  // namespace tavorin::win::test
