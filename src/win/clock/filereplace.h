// Writing a file safely: a temporary file beside the target, written through its short path, then moved over it.
#pragma once
#include <functional>
#include <string>
#include "base/stream.h"

namespace tavorin::win {

// The short (8.3) form of an existing path, or the path itself when the system has none.
std::wstring ShortPathOf(const std::wstring& path);

// Creates an empty temporary file in the target's folder (the folder, a random number in 0 .. 2^31 - 2 and the
// target's extension, drawn again while such a file exists), lets write fill it through its short path and then
// replaces the target with it. When write throws, the target is left as it was; the temporary file never
// survives the call.
void WriteFileReplacing(const std::wstring& target, const std::function<void(tavorin::TStream& stream)>& write);

}  // namespace tavorin::win
