// Text of the batch file that deletes, at program end, files that could not be deleted at once.
#pragma once

#include <string>
#include <string_view>

namespace tavorin {

// The three lines (CR LF ends) that retry deleting path until it is gone, labelled with the entry number:
//   :TRY<n> / DEL "<path>" / IF EXIST "<path>" GOTO TRY<n>
// path is ANSI bytes (the short form). Empty when the path could change what the batch does (see below).
std::string DeleteBatchEntry(int entry, std::string_view path);
// The last line, which makes the batch delete itself; empty when the path is refused.
std::string DeleteBatchSelfLine(std::string_view batchPath);

// A path is refused when empty, when it holds a double quote (which would end the quoted argument) or a control
// character such as CR, LF or NUL (which would end the line). Every '%' is doubled so that it is not expanded.
bool QuoteBatchPath(std::string_view path, std::string& quoted);

}  // namespace tavorin
