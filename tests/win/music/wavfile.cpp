// RIFF/WAVE writer for a plain square tone.
#include "wavfile.h"

#include <cstdint>
#include <string>

#include "kit_env.h"

namespace tavorin::win::test {
namespace {

void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

}  // namespace

void WriteToneWav(const std::wstring& path, int milliseconds) {
    const std::uint32_t rate = 8000;
    const std::uint32_t samples = rate * milliseconds / 1000;
    std::string s = "RIFF";
    Put32(s, 36 + samples);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);  // PCM
    Put16(s, 1);  // mono
    Put32(s, rate);
    Put32(s, rate);  // bytes per second
    Put16(s, 1);     // block align
    Put16(s, 8);     // bits per sample
    s += "data";
    Put32(s, samples);
    for (std::uint32_t i = 0; i < samples; ++i)
        s.push_back(static_cast<char>((i / 10) % 2 ? 0xA0 : 0x60));
    WriteFileBytes(path, s);
}

}  // namespace tavorin::win::test
