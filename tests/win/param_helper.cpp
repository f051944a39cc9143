// Helper program of the kit tests: writes its own program values to values.txt beside itself.
#include <windows.h>
#include <string>
#include "filestream.h"
#include "hgeneral.h"
#include "strings.h"

using namespace tavorin::win;

int main() {
    InitProgramValues();
    std::string text = WideToUtf8(ExeName()) + "\n" + WideToUtf8(ProgramDir()) + "\n" + WideToUtf8(ProgramDirSlash()) +
                       "\n" + WideToUtf8(CommandParams()) + "\n";
    // Written under another name first, so the waiting test never reads half a file.
    std::wstring part = ProgramDirSlash() + L"values.part", done = ProgramDirSlash() + L"values.txt";
    {
        TFileStream out(part, TFileMode::fmCreate);
        out.WriteBuffer(text.data(), text.size());
    }
    return ::MoveFileExW(part.c_str(), done.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
