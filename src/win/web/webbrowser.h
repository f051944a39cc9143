// The system's web-browser control hosted in a kit control (a small OLE container of our own), with a page
// template whose placeholder is filled with text fragments and written to a file before navigating to it.
#pragma once
#include <windows.h>
#include <exdisp.h>
#include <functional>
#include <string>
#include <vector>
#include "controls/control.h"

namespace tavorin::win {

class TBrowserSite;

class TWebBrowserTemplate : public TControl {
  public:
    using TNotifyEvent = std::function<void(TControl& sender)>;

    // The flags of every navigation: no history entry, neither read from nor written to the cache.
    static constexpr long kNavigationFlags = navNoHistory | navNoReadFromCache | navNoWriteToCache;

    // Creates the browser and shows "about:blank"; without the system's control the page is still written and
    // navigations are ignored (HasBrowser tells).
    explicit TWebBrowserTemplate(TControl& parent);
    ~TWebBrowserTemplate() override;

    const std::vector<std::wstring>& Template() const { return template_; }
    void SetTemplate(const std::vector<std::wstring>& lines);
    const std::vector<std::wstring>& Text() const { return text_; }
    void SetText(const std::vector<std::wstring>& lines);
    void AddText(const std::wstring& fragment);
    TNotifyEvent OnTemplateChanged;
    TNotifyEvent OnTextChanged;

    bool AllowRightClick() const { return allowRightClick_; }
    void SetAllowRightClick(bool on) { allowRightClick_ = on; }
    bool AllowF5() const { return allowF5_; }
    void SetAllowF5(bool on) { allowF5_ = on; }

    // Where Render writes the page; "temp.html" in the temporary folder at first.
    const std::wstring& DocumentPath() const { return documentPath_; }
    void SetDocumentPath(const std::wstring& path) { documentPath_ = path; }

    // The template with its first placeholder replaced by the text, written as UTF-8 without a byte-order mark.
    // Raises EStreamError when the file cannot be written.
    void Render();
    void Navigate(const std::wstring& url);
    // The address of the last navigation asked for.
    const std::wstring& NavigatedUrl() const { return navigatedUrl_; }

    bool HasBrowser() const { return browser_ != nullptr; }
    IWebBrowser2* Browser() const { return browser_; }

    // For the form's message filter: true when the message is to be dropped (a right click or F5 inside the
    // browser while they are not allowed).
    bool FilterMessage(const MSG& msg) const;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void BoundsChanged() override;
    bool HasColor() const override { return false; }

  private:
    friend class TBrowserSite;
    void CreateBrowser();
    void DestroyBrowser();

    std::vector<std::wstring> template_;
    std::vector<std::wstring> text_;
    bool allowRightClick_ = true;
    bool allowF5_ = true;
    std::wstring documentPath_;
    std::wstring navigatedUrl_;
    bool oleStarted_ = false;
    TBrowserSite* site_ = nullptr;
    IOleObject* oleObject_ = nullptr;
    IWebBrowser2* browser_ = nullptr;
};

}  // namespace tavorin::win
