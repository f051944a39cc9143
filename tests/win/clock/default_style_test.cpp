// The built-in default style from the program's resource, and both deliverables carrying the same picture.
#include <windows.h>

#include <gtest/gtest.h>

#include "base/errors.h"
#include "clock/outlines.h"
#include "clock/stylefile.h"
#include "handles.h"
#include "testdata.h"

namespace tavorin::win {
namespace {

// Compares the PNG bytes found in a module's resource with the picture kept as test data, first
// for the running test program and then for two program files beside it. The first test also loads
// a style from the resource and checks the size, outline and change events that follow.
TEST(DefaultStyle, ComesFromTheModulesPngResource) {
    EXPECT_EQ(DefaultPictureResource(), test::ReadDefaultClockPicture());
    TClockStyle style;
    // Starting at 20 by 20 shows that the 301 below comes from loading.
    style.SetSize(20, 20);
    int skins = 0;
    style.OnSkinChanged = [&](TClockStyle&) { ++skins; };
    LoadDefaultStyle(style);
    EXPECT_EQ(style.Width(), 301);
    EXPECT_EQ(style.NeedleSize(), 110);
    EXPECT_EQ(style.Outline(), DefaultOutline(301, 301));
    EXPECT_EQ(style.Picture().Width(), 301);
    EXPECT_EQ(skins, 2);
}

TEST(DefaultStyle, BothProgramsCarryThePicture) {
    wchar_t self[MAX_PATH];
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring folder = self;
    // Keeps the trailing backslash, so a file name can be appended directly.
    folder.resize(folder.find_last_of(L'\\') + 1);
    for (const wchar_t* program : {L"Tavorin.exe", L"TavorinMaker.exe"}) {
        // "Tavorin" has seven letters, so index 7 holds the M or the dot.
        SCOPED_TRACE(testing::Message() << (program[7] == L'M' ? "TavorinMaker" : "Tavorin"));
        UniqueModule module(::LoadLibraryExW((folder + program).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
        ASSERT_TRUE(module);
        EXPECT_EQ(DefaultPictureResource(module.get()), test::ReadDefaultClockPicture());
    }
    // A module without the resource fails with the codec's error.
    UniqueModule kernel(::LoadLibraryExW(L"kernel32.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE));
    EXPECT_THROW(DefaultPictureResource(kernel.get()), ECodecError);
}

}  // namespace
}  // namespace tavorin::win
