// Splitting a wide command line into parameters and joining them back, the way Windows programs classically do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavorin {

// All parameters, the program itself at index 0. Characters 1..32 separate parameters; a double quote starts
// or ends a run whose blanks belong to the parameter (the quotes are dropped); a pair of double quotes right
// before a parameter is skipped; a NUL ends the line.
std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine);

// The parameters from index 1 on, joined with single blanks; empty when there are none. An unquoted path with
// blanks thus arrives whole (runs of blanks shrink to one).
std::u16string JoinCommandParams(const std::vector<std::u16string>& params);

}  // namespace tavorin
