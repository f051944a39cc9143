// Style files and the built-in default style carried as a resource of the program.
#include "clock/stylefile.h"
#include "app.h"
#include "base/errors.h"
#include "clock/filereplace.h"
#include "filestream.h"
#include "handles.h"
#include "oserror.h"
#include "strings.h"

namespace tavorin::win {

// Moves clock styles between the style object and their storage. Loading streams straight from the
// opened file, saving goes through WriteFileReplacing, and the default style takes its picture
// bytes from a module's resources.
void LoadStyleFromFile(tavorin::TClockStyle& style, const std::wstring& path) {
    TFileStream stream(path, TFileMode::fmOpenRead);
    style.LoadStyleFromStream(stream);
}

std::wstring StyleFileRefusal(const std::wstring& path, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const tavorin::EStyleError& e) {
        return ToWide(tavorin::RefusedStyleText(ToU16(path), e.Fault()));
    } catch (...) {
        return path + L"\r\ncannot be read: " + TApplication::ExceptionText(error);
    }
}

std::wstring CheckStyleFile(const std::wstring& path) {
    {
        UniqueFile file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file)
            return path + L"\r\ncannot be opened: " + SystemErrorText(::GetLastError());
    }
    try {
        tavorin::TClockStyle scratch;
        LoadStyleFromFile(scratch, path);
    } catch (...) {
        return StyleFileRefusal(path, std::current_exception());
    }
    return L"";
}

void SaveStyleToFile(const tavorin::TClockStyle& style, const std::wstring& path) {
    WriteFileReplacing(path, [&](tavorin::TStream& stream) { style.SaveStyleToStream(stream); });
}

std::vector<std::uint8_t> DefaultPictureResource(HMODULE module) {
    if (!module)
        module = ::GetModuleHandleW(nullptr);
    // Each step runs only if the one before succeeded, so every failure ends in the single null
    // test below.
    HRSRC info = ::FindResourceW(module, L"DEFAULT", L"PNGIMAGE");
    HGLOBAL data = info ? ::LoadResource(module, info) : nullptr;
    const auto* bytes = data ? static_cast<const std::uint8_t*>(::LockResource(data)) : nullptr;
    if (!bytes)
        throw tavorin::ECodecError("The built-in clock picture is missing");
    // Copies the bytes, since the locked resource memory belongs to the module and is valid only
    // while that stays loaded.
    return std::vector<std::uint8_t>(bytes, bytes + ::SizeofResource(module, info));
}

void LoadDefaultStyle(tavorin::TClockStyle& style, HMODULE module) {
    style.LoadDefaultStyle(DefaultPictureResource(module));
}

}  // namespace tavorin::win
