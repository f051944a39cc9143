// The start of every program limits the search for libraries loaded by name to the system folder. A process of
// its own: the limit holds for the rest of the process.
#include <windows.h>

#include <gtest/gtest.h>

#include "shell.h"
#include "win/plantedlibrary.h"

namespace tavorin::win {
namespace {

TEST(LibrarySearch, AfterTheStartOnlyTheSystemFolderIsSearched) {
    // The test library lies beside this program, as a file dropped beside a program would.
    const wchar_t beside[] = L"win_planted_library.dll";
    HMODULE before = ::LoadLibraryW(beside);
    ASSERT_NE(before, nullptr) << "the program's folder is searched at first";
    ::FreeLibrary(before);

    ASSERT_TRUE(LimitLibrarySearchToSystemFolder());
    HMODULE after = ::LoadLibraryW(beside);
    EXPECT_EQ(after, nullptr) << "a library beside the program was still loaded by its name";
    if (after)
        ::FreeLibrary(after);
    // System libraries load by their names as before.
    HMODULE system = ::LoadLibraryW(L"msacm32.dll");
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(test::SamePath(test::ModulePath(system), test::SystemLibraryPath(L"msacm32.dll")));
    ::FreeLibrary(system);
}

}  // namespace
}  // namespace tavorin::win
