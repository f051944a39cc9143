// The style editor's window.
#include "mainofeditor.h"

#include <array>

#include "app.h"
#include "base/datetime.h"
#include "base/errors.h"
#include "clock/outlinefile.h"
#include "clock/region.h"
#include "clock/shapes.h"
#include "clock/stylefile.h"
#include "controls/dropshadow.h"
#include "controls/theme.h"
#include "editor/editortext.h"
#include "faceexport.h"
#include "hgeneral.h"
#include "pictures/picturefile.h"
#include "strings.h"

namespace tavorin::win {

namespace {

// The editor's main window: it hosts a live clock, turns menu commands into changes of that
// clock's style, and shows the style's numbers and colours in the menu itself. A command goes from
// HandleMessage through ExecuteCommand and RunCommand to its handler, which asks through the
// dialogs interface and then edits the style. Handlers that can change displayed values refresh
// the menu even after an error, and ExecuteCommand then fits the window to the clock. The style
// held by the clock is the single source of these values; the form keeps no copy.
constexpr int kSwatchSize = 24;
constexpr int kSquare = 8;
const wchar_t kStyleFilter[] = L"Clock styles (*.ClockStyle)|*.ClockStyle";
const wchar_t kPictureFilter[] =
    L"All (*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf"
    L"|Portable Network Graphics (*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg"
    L"|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";
const wchar_t kNumberPrompt[] = L" Value must be greate than zero ";

struct TMenuEntry {
    UINT id;  // 0: separator
    const wchar_t* caption;
};

// The caller must attach the returned menu to a parent, which then destroys it along with itself.
HMENU Popup(std::initializer_list<TMenuEntry> entries) {
    HMENU menu = ::CreatePopupMenu();
    for (const TMenuEntry& e : entries) {
        if (e.id == 0)
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            ::AppendMenuW(menu, MF_STRING, e.id, e.caption);
    }
    return menu;
}

// Runs the action and then the follow-up, also when the action fails.
template <typename Action, typename After>
void ThenAlways(Action action, After after) {
    // A cancelled dialog is a normal return from the action, so the follow-up runs then too. If
    // the follow-up throws while an error is being handled, its exception replaces the first one.
    try {
        action();
    } catch (...) {
        after();
        throw;
    }
    after();
}

}  // namespace

TClockStyleForm::TClockStyleForm(TEditorDialogs& dialogs) : FDialogs(dialogs) {
    TForm::Options o;
    o.caption = L"Radid Azare";
    o.border = TBorderStyle::bsSingle;
    o.maximizeBox = false;
    o.clientWidth = tavorin::kDefaultClockSize;
    o.clientHeight = tavorin::kDefaultClockSize;
    o.className = L"TClockStyleForm";
    // The window shows the style pixel for pixel: its client is the style's size.
    o.scaleWithDpi = false;
    // The drop shadow on the form's own class: other programs find the editor by its class name.
    o.classStyle |= DropShadowClassStyle();
    Create(o);
    SetName(L"ClockStyleForm");
    // The checkerboard is painted only where the clock's outline leaves its window out.
    ::SetWindowLongPtrW(Handle(), GWL_STYLE, ::GetWindowLongPtrW(Handle(), GWL_STYLE) | WS_CLIPCHILDREN);
    TFont& font = Font();
    font.SetName(L"Arial Unicode MS");
    font.SetSize(10);  // a height of -13 pixels on the usual 96 dots per inch

    // The menu bar comes before the first AutoSize, because its height is part of the frame
    // measured there.
    CreateMainMenu();
    FClock1 = std::make_unique<TClock>();
    FClock1->SetCenter({150, 150});
    FClock1->SetNeedleSize(tavorin::kDefaultNeedleSize);
    FClock1->SetShowRainBow(false);
    FClock1->SetCircle(true);
    FClock1->SetLockWndUpdate(false);
    FClock1->CreateWnd(Handle(), 0, 0);
    // Connected once the clock's window exists; a changed skin can bring a new size, which the
    // form has to take over.
    FClock1->OnSkinChanged = [this](TClock&) { AutoSize(); };
    AutoSize();
    TZorvoTheme(*this).Loaded();

    FTimer1.SetInterval(1000);
    FTimer1.OnTimer = [this](TTimer&) { Timer1Timer(); };
    FTimer1.SetEnabled(true);

    // Needs both the menu and the clock, so it can't move further up.
    RefreshMenu();
    SetupDialogs();
}

// The timer stops first, because its handler uses the clock. The menu is then detached: a window
// destroys the menu attached to it, and this one belongs to FMainMenu1.
TClockStyleForm::~TClockStyleForm() {
    FTimer1.SetEnabled(false);
    FClock1.reset();
    if (HandleAllocated())
        ::SetMenu(Handle(), nullptr);
}

// Builds the menu from the inside out: the list of shapes, the popup that holds it, then the bar.
// Popups belong to the menu they are appended to, so only the bar needs an owner here. The
// captions of the size and centre items are plain at first; RefreshMenu adds the numbers.
void TClockStyleForm::CreateMainMenu() {
    FMainMenu1.reset(::CreateMenu());
    HMENU shapes = Popup({{cmWholePicture1, L"Whole Picture"},
                          {cmDefault1, L"Default"},
                          {cmFlower1, L"Flower"},
                          {cmFire1, L"Fire"},
                          {cmHeart1, L"Heart"},
                          {cmEllipse1, L"Ellipse"},
                          {cmWaterfall1, L"Waterfall"},
                          {cmWaveRect1, L"WaveRect"},
                          {cmRoundRect1, L"RoundRect"}});
    HMENU shape = Popup({{cmLoadShapefromTextFile1, L"Load Shape from Text file"},
                         {cmSaveShapetoTextfile1, L"Save Shape to Text file"},
                         {0, nullptr},
                         {cmAutodetectshapefromBWBitmap1, L"Auto detect shape from PNG background picture"},
                         {cmCopyshapetoclipboardasaBWBitmap1, L"Copy shape to clipboard as a BW Bitmap"},
                         {0, nullptr}});
    ::AppendMenuW(shape, MF_POPUP, reinterpret_cast<UINT_PTR>(shapes), L"Predefined Shapes");
    ::AppendMenuW(shape, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(shape, MF_STRING, cmCrop1, L"Crop");

    HMENU menu = FMainMenu1.get();
    ::AppendMenuW(menu, MF_POPUP,
                  reinterpret_cast<UINT_PTR>(Popup({{cmLoadskin1, L"Load a clock style"},
                                                    {cmSaveskin1, L"Save this style"},
                                                    {0, nullptr},
                                                    {cmWidth1, L"Width"},
                                                    {cmHeight1, L"Height"},
                                                    {cmCenterX1, L"CenterX"},
                                                    {cmCenterY1, L"CenterY"},
                                                    {cmNeedleSize1, L"Needle Size"},
                                                    {0, nullptr},
                                                    {cmExit1, L"Exit"}})),
                  L"Clock");
    ::AppendMenuW(menu, MF_POPUP,
                  reinterpret_cast<UINT_PTR>(Popup({{cmHourMinColor1, L"Hour+Min Color"},
                                                    {cmSecondColor1, L"Second Color"},
                                                    {cmCenterColor1, L"Center Color"}})),
                  L"Needle Colors");
    ::AppendMenuW(menu, MF_POPUP,
                  reinterpret_cast<UINT_PTR>(
                      Popup({{cmLoadBackgroundPicture1, L"Load a background picture"},
                             {cmSaveBackgroundPicture1, L"Copy the background picture to clipboard"},
                             {cmSaveClockface1, L"Save clock face"},
                             {cmSaveclockfaceNeedlecircleonly1, L"Save clock face (Needle circle only)"}})),
                  L"Background");
    ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(shape), L"Shape");
    ::SetMenu(Handle(), menu);
}

// Fills the settings by position: name, title, filter, default extension, initial folder, flags.
// The save dialogs ask before overwriting a file.
void TClockStyleForm::SetupDialogs() {
    const DWORD common = OFN_HIDEREADONLY;
    Opic1 = {L"Opic1", L"", kPictureFilter, L"PNG", L"", common | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST};
    oskin = {L"oskin", L"", kStyleFilter, L"ClockStyle", L"", common | OFN_FILEMUSTEXIST};
    sskin = {L"sskin", L"", kStyleFilter, L"ClockStyle", L"", common | OFN_OVERWRITEPROMPT};
    Oshape = {L"Oshape", L"", L"Text files|*.TXT|All files|*.*", L"TXT", L"", common};
    Sshape = {L"Sshape", L"", L"TEXT (*.TXT)|*.TXT", L"TXT", L"", common | OFN_OVERWRITEPROMPT};
    sFace = {L"sFace", L"Save clock face", L"Portable Network Graphics (*.png)|*.png", L"png", L"",
             common | OFN_OVERWRITEPROMPT};
    // Styles are opened from and saved to the Skins folder beside the program at first.
    oskin.initialDir = ProgramDirSlash() + L"Skins";
    sskin.initialDir = oskin.initialDir;
}

// Resizes the window until its client area equals the style's size, with negative sides taken as
// 0. Narrowing a client from 300 to 200 may wrap the menu bar onto another line, which takes
// height from the client; the second pass measures that loss and gives it back.
void TClockStyleForm::AutoSize() {
    const tavorin::TClockStyle& s = FClock1->Style();
    const int width = s.Width() > 0 ? s.Width() : 0, height = s.Height() > 0 ? s.Height() : 0;
    // The frame is measured rather than computed: the menu bar takes more lines as the window narrows. The
    // system keeps a captioned window from getting narrower than its minimum.
    for (int pass = 0; pass < 2; ++pass) {
        const SIZE client = ClientSize();
        // Ends early when nothing needs changing, so calling this after each command costs little.
        if (client.cx == width && client.cy == height)
            return;
        RECT frame{};
        ::GetWindowRect(Handle(), &frame);
        ::SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left + width - client.cx,
                       frame.bottom - frame.top + height - client.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Looks the item up by command id rather than position, which also finds it inside submenus.
void TClockStyleForm::SetCaptionOf(UINT id, const std::wstring& caption) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    // The structure wants a writable pointer, but setting a caption only reads the text.
    info.dwTypeData = const_cast<wchar_t*>(caption.c_str());
    ::SetMenuItemInfoW(FMainMenu1.get(), id, FALSE, &info);
}

// Draws a filled square with a black border and makes it the item's picture. The menu doesn't take
// ownership of the bitmap, so the caller passes the member that keeps it alive.
void TClockStyleForm::SetSwatch(UINT id, const tavorin::TGLColor4& color, UniqueBitmap& keep) {
    HDC screen = ::GetDC(nullptr);
    // Made compatible with the screen: a fresh memory DC holds a monochrome bitmap, and one made
    // from it would have no colours.
    UniqueBitmap bitmap(::CreateCompatibleBitmap(screen, kSwatchSize, kSwatchSize));
    UniqueMemoryDc dc(::CreateCompatibleDC(screen));
    ::ReleaseDC(nullptr, screen);
    UniqueBrush brush(::CreateSolidBrush(tavorin::SwatchColorRef(color)));
    // The old objects are kept so they can be put back: the bitmap has to be out of the DC before
    // the menu can use it, and a selected brush can't be deleted.
    HGDIOBJ oldBitmap = ::SelectObject(dc.get(), bitmap.get());
    HGDIOBJ oldPen = ::SelectObject(dc.get(), ::GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = ::SelectObject(dc.get(), brush.get());
    ::Rectangle(dc.get(), 0, 0, kSwatchSize, kSwatchSize);
    ::SelectObject(dc.get(), oldBrush);
    ::SelectObject(dc.get(), oldPen);
    ::SelectObject(dc.get(), oldBitmap);

    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_BITMAP;
    info.hbmpItem = bitmap.get();
    ::SetMenuItemInfoW(FMainMenu1.get(), id, FALSE, &info);
    keep = std::move(bitmap);  // the item shows the new one before the old one goes
}

// Rewrites the captions and swatches from the style. It has to run after each change to these
// values, since the menu doesn't observe the style itself.
void TClockStyleForm::RefreshMenu() {
    const tavorin::TClockStyle& s = FClock1->Style();
    SetCaptionOf(cmWidth1, ToWide(tavorin::NumberCaption(u"Width = ", s.Width())));
    SetCaptionOf(cmHeight1, ToWide(tavorin::NumberCaption(u"Height = ", s.Height())));
    SetCaptionOf(cmCenterX1, ToWide(tavorin::NumberCaption(u"CenterX = ", s.CenterX())));
    SetCaptionOf(cmCenterY1, ToWide(tavorin::NumberCaption(u"CenterY = ", s.CenterY())));
    SetCaptionOf(cmNeedleSize1, ToWide(tavorin::NumberCaption(u"Needle Size = ", s.NeedleSize())));
    SetSwatch(cmHourMinColor1, s.HourMinColor(), FHourMinSwatch);
    SetSwatch(cmSecondColor1, s.SecondColor(), FSecondSwatch);
    SetSwatch(cmCenterColor1, s.CenterColor(), FCenterSwatch);
    if (HandleAllocated())
        ::DrawMenuBar(Handle());
}

LRESULT TClockStyleForm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND:
            // Both zero means a menu item: controls send their window handle in lp, and
            // accelerators send 1 in the high word.
            if (lp == 0 && HIWORD(wp) == 0) {
                ExecuteCommand(LOWORD(wp));
                return 0;
            }
            break;
        case WM_ERASEBKGND:
            // The checkerboard covers the area that the clock leaves free, so erasing first would
            // only cause flicker.
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = ::BeginPaint(Handle(), &ps);
            PaintCheckerboard(dc);
            ::EndPaint(Handle(), &ps);
            return 0;
        }
    }
    return TForm::HandleMessage(msg, wp, lp);
}

// Square (i, j) at (8i, 8j): white when i + j is odd, silver when even.
void TClockStyleForm::PaintCheckerboard(HDC dc) {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    UniqueBrush white(::CreateSolidBrush(RGB(255, 255, 255)));
    UniqueBrush silver(::CreateSolidBrush(RGB(192, 192, 192)));
    // Draws each square that starts inside the client. At a width of 300 that makes 38 columns;
    // the last runs from 296 to 304 and is clipped by the window.
    for (int j = 0; j * kSquare < client.bottom; ++j)
        for (int i = 0; i * kSquare < client.right; ++i) {
            RECT square{i * kSquare, j * kSquare, (i + 1) * kSquare, (j + 1) * kSquare};
            ::FillRect(dc, &square, (i + j) % 2 ? white.get() : silver.get());
        }
}

// Every change of the clock's size comes from a command: the window follows afterwards, also after an error.
void TClockStyleForm::ExecuteCommand(UINT id) {
    ThenAlways([this, id] { RunCommand(id); }, [this] { AutoSize(); });
}

// Selects the handler for a command. Ids without an entry are ignored.
void TClockStyleForm::RunCommand(UINT id) {
    switch (id) {
        case cmLoadskin1: LoadskinClick(); break;
        case cmSaveskin1: SaveskinClick(); break;
        case cmWidth1: SizeClick(true); break;
        case cmHeight1: SizeClick(false); break;
        case cmCenterX1: CenterClick(true); break;
        case cmCenterY1: CenterClick(false); break;
        case cmNeedleSize1: NeedleSizeClick(); break;
        case cmExit1: Close(); break;
        case cmHourMinColor1:
        case cmSecondColor1:
        case cmCenterColor1: ColorClick(id); break;
        case cmLoadBackgroundPicture1: LoadBackgroundPictureClick(); break;
        case cmSaveBackgroundPicture1: CopyBackgroundPictureClick(); break;
        case cmSaveClockface1: SaveClockFace(false); break;
        case cmSaveclockfaceNeedlecircleonly1: SaveClockFace(true); break;
        case cmLoadShapefromTextFile1: LoadShapeClick(); break;
        case cmSaveShapetoTextfile1: SaveShapeClick(); break;
        case cmAutodetectshapefromBWBitmap1: AutodetectClick(); break;
        case cmCopyshapetoclipboardasaBWBitmap1: CopyShapeClick(); break;
        case cmCrop1: CropClick(); break;
        default:
            // The shape ids are consecutive, so a range check covers them; a new shape has to be
            // added between these two ends.
            if (id >= cmWholePicture1 && id <= cmRoundRect1)
                PredefinedShapeClick(id);
            break;
    }
}

void TClockStyleForm::LoadskinClick() {
    // Refreshes after a failed load too, so the menu shows whatever the style then holds.
    ThenAlways(
        [this] {
            std::wstring path;
            if (FDialogs.OpenFile(Handle(), oskin, path))
                LoadStyleFromFile(FClock1->Style(), path);
        },
        [this] { RefreshMenu(); });
}

// Saving leaves the style as it is, so no refresh follows.
void TClockStyleForm::SaveskinClick() {
    std::wstring path;
    if (FDialogs.SaveFile(Handle(), sskin, path))
        SaveStyleToFile(FClock1->Style(), path);
}

// Returns false on cancel and leaves value alone. An exception from the conversion passes to the
// caller, whose ThenAlways still runs its follow-up.
bool TClockStyleForm::QueryNumber(const std::wstring& caption, const std::wstring& initial, std::int32_t& value) {
    std::wstring text = initial;
    if (!FDialogs.InputQuery(caption, kNumberPrompt, text))
        return false;
    value = tavorin::StrToInt(ToU16(text));
    return true;
}

void TClockStyleForm::AfterGeometryChange() {
    RefreshMenu();
    FClock1->Invalidate();
}

// Changes one side and keeps the other: with a style of 300 x 300, entering a width of 200 sets
// 200 x 300.
void TClockStyleForm::SizeClick(bool width) {
    ThenAlways(
        [this, width] {
            std::int32_t value = 0;
            if (!QueryNumber(width ? L"Enter Width: " : L"Enter Height: ", L"", value))
                return;
            // A window has no negative size; such a value would also be stored in the style file.
            if (value < 0)
                throw tavorin::EConvertError(std::string(width ? "Width" : "Height") +
                                             " must not be negative: " + std::to_string(value));
            // Reached only after the sign check, so a rejected value leaves the style unchanged.
            tavorin::TClockStyle& s = FClock1->Style();
            s.SetSize(width ? value : s.Width(), width ? s.Height() : value);
        },
        [this] { AfterGeometryChange(); });
}

void TClockStyleForm::CenterClick(bool x) {
    ThenAlways(
        [this, x] {
            tavorin::TClockStyle& s = FClock1->Style();
            std::int32_t value = 0;
            // Offered as the initial text, so confirming at once keeps the centre where it is.
            const std::int32_t current = x ? s.CenterX() : s.CenterY();
            if (!QueryNumber(x ? L"Enter X Center: " : L"Enter Y Center: ", std::to_wstring(current), value))
                return;
            s.SetCenter(x ? tavorin::TPoint{value, s.CenterY()} : tavorin::TPoint{s.CenterX(), value});
        },
        [this] { AfterGeometryChange(); });
}

void TClockStyleForm::NeedleSizeClick() {
    ThenAlways(
        [this] {
            std::int32_t value = 0;
            if (QueryNumber(L"Enter Needle Size: ", L"", value))
                FClock1->Style().SetNeedleSize(value);
        },
        [this] { AfterGeometryChange(); });
}

// Serves the three colour items; an id that is neither of the first two means the centre colour,
// so RunCommand must send only these three here.
void TClockStyleForm::ColorClick(UINT id) {
    tavorin::TClockStyle& s = FClock1->Style();
    const tavorin::TGLColor4& current = id == cmHourMinColor1  ? s.HourMinColor()
                                        : id == cmSecondColor1 ? s.SecondColor()
                                                               : s.CenterColor();
    // The dialog works with a COLORREF, so the style's colour is converted on the way in and back
    // on the way out.
    COLORREF color = tavorin::SwatchColorRef(current);
    if (FDialogs.PickColor(Handle(), color)) {
        const tavorin::TGLColor4 chosen = tavorin::HandColorFromColorRef(color);
        if (id == cmHourMinColor1)
            s.SetHourMinColor(chosen);
        else if (id == cmSecondColor1)
            s.SetSecondColor(chosen);
        else
            s.SetCenterColor(chosen);
    }
    RefreshMenu();
}

// Loads straight into the style's own picture, so a cancelled dialog leaves the old one in place.
void TClockStyleForm::LoadBackgroundPictureClick() {
    std::wstring path;
    if (FDialogs.OpenFile(Handle(), Opic1, path))
        LoadPictureFromFile(FClock1->Style().Picture().Picture(), path);
}

void TClockStyleForm::CopyBackgroundPictureClick() {
    CopyPictureToClipboard(FClock1->Style().Picture().Picture(), Handle());
}

void TClockStyleForm::SaveClockFace(bool needleCircleOnly) {
    std::wstring path;
    if (!FDialogs.SaveFile(Handle(), sFace, path))
        return;
    const tavorin::TClockStyle& s = FClock1->Style();
    // The window's region is copied at this moment, so the file gets the outline the clock shows
    // now. A window without a region gives a null mask, and the whole face is saved.
    UniqueRegion mask = needleCircleOnly ? NeedleCircleRegion(s) : CopyWindowRegion(FClock1->Handle());
    SaveClockFacePng(s, mask.get(), path);
}

void TClockStyleForm::LoadShapeClick() {
    std::wstring path;
    if (FDialogs.OpenFile(Handle(), Oshape, path))
        LoadOutlineText(FClock1->Style(), path);
}

void TClockStyleForm::SaveShapeClick() {
    std::wstring path;
    if (FDialogs.SaveFile(Handle(), Sshape, path))
        SaveOutlineText(FClock1->Style().Outline(), path);
}

void TClockStyleForm::AutodetectClick() {
    ThenAlways([this] { FClock1->Style().DetectOutlineFromPicture(127); }, [this] { RefreshMenu(); });
}

// Draws the outline at the style's size. When no bitmap results, the clipboard keeps its content.
void TClockStyleForm::CopyShapeClick() {
    const tavorin::TClockStyle& s = FClock1->Style();
    UniqueBitmap bitmap = OutlineToBitmap(s.Outline(), s.Width(), s.Height());
    if (bitmap)
        CopyBitmapToClipboard(bitmap.get(), Handle());
}

void TClockStyleForm::PredefinedShapeClick(UINT id) {
    // The ids follow the order of the enumeration: cmHeart1 is 505, and 505 - 501 gives shape 4.
    // Reordering one list without the other would apply the wrong shape.
    const auto shape = static_cast<tavorin::TPredefinedShape>(id - cmWholePicture1);
    ThenAlways([this, shape] { tavorin::ApplyPredefinedShape(FClock1->Style(), shape); },
               [this] { AfterGeometryChange(); });
}

// Cropping can change the numbers shown in the menu, hence the refresh; the window's own size
// follows in ExecuteCommand.
void TClockStyleForm::CropClick() {
    ThenAlways([this] { FClock1->Style().CropToOutline(); }, [this] { RefreshMenu(); });
}

// Runs once a second and flips the ring each time, so it shows for one second and is hidden for
// the next.
void TClockStyleForm::Timer1Timer() {
    FClock1->SetDateTime(tavorin::Now());
    FClock1->SetCircle(!FClock1->Circle());
}

}  // namespace tavorin::win
