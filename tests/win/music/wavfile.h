// Writes short PCM WAV files for the player tests, so no audio file is kept in the tree.
#pragma once
#include <string>

namespace tavorin::win::test {

// 8 kHz, 8-bit mono tone of the given length.
void WriteToneWav(const std::wstring& path, int milliseconds);

}  // namespace tavorin::win::test
