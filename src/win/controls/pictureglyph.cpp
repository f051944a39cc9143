// Picture glyphs of buttons.
#include "controls/pictureglyph.h"
#include <algorithm>

namespace tavorin::win {

// Owns four picture holders that exist for the glyph's whole life, forwards a change in any of
// them to OnChange, and reports their greatest size.
TPictureGlyph::TPictureGlyph() {
    for (auto& h : holders_) {
        h = std::make_unique<TPictureMan>();
        h->SetTransparent(true);
        h->OnPictureChange = [this](TPictureMan&) {
            if (OnChange)
                OnChange(*this);
        };
    }
}

int TPictureGlyph::Width() const {
    int w = 0;
    for (const auto& h : holders_)
        if (!h->IsEmpty())
            w = std::max<int>(w, h->Width());
    return w;
}

int TPictureGlyph::Height() const {
    int v = 0;
    for (const auto& h : holders_)
        if (!h->IsEmpty())
            v = std::max<int>(v, h->Height());
    return v;
}

const TPictureMan& TPictureGlyph::ForState(TButtonState state) const {
    // ChooseGlyph sees which holders are empty as well as the state, and must return an index from
    // 0 to 3.
    std::array<bool, 4> empty{};
    for (int i = 0; i < 4; ++i)
        empty[i] = holders_[i]->IsEmpty();
    return *holders_[ChooseGlyph(state, empty)];
}

}  // namespace tavorin::win
