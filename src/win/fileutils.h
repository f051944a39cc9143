// Deleting files that are still in use: now if possible, otherwise by a batch file at program end.
#pragma once
#include <string>

namespace tavorin::win {

// Sets the batch path in the temporary folder; call once after the program values are set.
void InitDeleteLater();
void DeleteFileLater(const std::wstring& path);
// Starts the batch when deletions are pending; call once at program end.
void FinishDeleteLater();

// For tests: the batch path and the number of postponed deletions.
const std::wstring& DeleteLaterBatchPath();
int DeleteLaterCount();

}  // namespace tavorin::win
