// A test's own view of the clock's shared block.
#pragma once
#include <windows.h>
#include "power/shareblock.h"

namespace tavorin::e2e {

inline const wchar_t* ShareBlockName() {
    return reinterpret_cast<const wchar_t*>(kShareBlockName);
}

// True when some process holds the block.
inline bool ShareBlockExists() {
    HANDLE h = ::OpenFileMappingW(FILE_MAP_READ, FALSE, ShareBlockName());
    if (!h)
        return false;
    ::CloseHandle(h);
    return true;
}

// Create-or-open with full access, as the programs map it. Holding it keeps the block alive.
class BlockView {
  public:
    BlockView() {
        mapping_ =
            ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kShareBlockSize, ShareBlockName());
        if (mapping_)
            view_ = static_cast<TShareView*>(::MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    }
    ~BlockView() { Close(); }
    BlockView(const BlockView&) = delete;
    BlockView& operator=(const BlockView&) = delete;

    void Close() {
        if (view_)
            ::UnmapViewOfFile(const_cast<TShareBlock*>(view_));
        if (mapping_)
            ::CloseHandle(mapping_);
        view_ = nullptr;
        mapping_ = nullptr;
    }
    bool Valid() const { return view_ != nullptr; }
    TShareView* operator->() const { return view_; }
    TShareView& operator*() const { return *view_; }
    // A copy of the bytes as they are now.
    TShareBlock Snapshot() const {
        TShareBlock copy;
        auto* to = reinterpret_cast<std::uint8_t*>(&copy);
        auto* from = reinterpret_cast<const volatile std::uint8_t*>(view_);
        for (std::uint32_t i = 0; i < kShareBlockSize; ++i)
            to[i] = from[i];
        return copy;
    }

  private:
    HANDLE mapping_ = nullptr;
    TShareView* view_ = nullptr;
};

}  // namespace tavorin::e2e
