// Page control of the kit: tabs (hot-tracking, on several lines when they do not fit) over a stack of pages,
// of which only the active one shows.
#pragma once
#include <windows.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "controls/control.h"

namespace tavorin::win {

class TZorvoPageControl;

// One page: a plain container that the page control sizes to its display area.
class TZorvoTabSheet : public TControl {
  public:
    TZorvoTabSheet(TZorvoPageControl& pages, const std::wstring& caption);
    ~TZorvoTabSheet() override;
    const std::wstring& Caption() const { return caption_; }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    std::wstring caption_;
};

class TZorvoPageControl : public TControl {
  public:
    explicit TZorvoPageControl(TControl& parent);
    ~TZorvoPageControl() override;

    // Appends a page with its tab; the first page becomes the active one.
    TZorvoTabSheet& AddPage(const std::wstring& caption);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TZorvoTabSheet& Page(int index) { return *pages_.at(index); }
    // -1 while there are no pages.
    int ActivePageIndex() const { return active_; }
    // Shows the page and selects its tab; an index outside the pages is ignored. Does not run OnChange.
    void SetActivePageIndex(int index);
    // Moves to the next page (or the previous one), wrapping round, and runs OnChange.
    void SelectNextPage(bool forward);
    // The tab's rectangle in the page control's client coordinates.
    RECT TabRect(int index) const;

    // The user chose another tab.
    std::function<void(TControl& sender)> OnChange;

    bool DialogChar(wchar_t key) override;

  protected:
    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    void BoundsChanged() override { ArrangePages(); }
    void FontChanged() override;
    bool AnswersCtlColor() const override { return false; }

  private:
    void ArrangePages();
    void ShowActive();
    void ChangeTo(int index);

    std::vector<std::unique_ptr<TZorvoTabSheet>> pages_;
    int active_ = -1;
};

}  // namespace tavorin::win
