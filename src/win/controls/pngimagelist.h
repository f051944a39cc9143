// An image list of PNG pictures with their alpha, owned by a control (a list view keeps three).
#pragma once
#include <windows.h>
#include "controls/commoncontrols.h"
#include <functional>
#include <vector>
#include "handles.h"
#include "pictures/pnggraphic.h"

namespace tavorin::win {

struct ImageListTraits {
    static HIMAGELIST Invalid() { return nullptr; }
    static void Close(HIMAGELIST h) { DestroyImageList(h); }
};
using UniqueImageList = UniqueHandle<ImageListTraits>;

class TSubPngImageList {
  public:
    explicit TSubPngImageList(int width = 16, int height = 16);
    TSubPngImageList(const TSubPngImageList&) = delete;
    TSubPngImageList& operator=(const TSubPngImageList&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Empties the list.
    void SetSize(int width, int height);
    // A picture larger than the list's size is cut; a smaller one is centred.
    void Add(const TPngGraphic& png);
    void Clear();
    int Count() const { return static_cast<int>(images_.size()); }
    const TPngGraphic& Image(int index) const { return images_[index]; }
    HIMAGELIST Handle() const { return handle_.get(); }

    std::function<void(TSubPngImageList& sender)> OnChange;

  private:
    void Rebuild();

    int width_, height_;
    std::vector<TPngGraphic> images_;
    UniqueImageList handle_;
};

}  // namespace tavorin::win
