// Tests of the settings file: the byte layout, round trips, refused files and the values taken on loading.
#include "settings/settingsfile.h"

#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/streamio.h"
#include "clock/clockstyle.h"
#include "core/testdata.h"
#include "core/reminders/reminder_test_util.h"
#include "settings/reminderio.h"
#include "settings_test_util.h"

namespace tavorin {
namespace {

using testing::At;
using testing::Bytes;
using testing::Contents;
using testing::EveryUnit;
using testing::OneTime;
using testing::StreamOf;
using testing::TByteBuilder;
using testing::TFakeStyle;
using testing::TRecordingWindow;
using testing::WeekdayOfMonth;

// Passed to the loader in place of the system clock, so which reminders are past never depends on
// the day the tests run.
const TDateTime kLoadTime = At(2029, 6, 1, 12);

// Every field away from its default, reminders of every kind (and a damaged kind), non-ASCII text.
TSettingsStore SampleStore() {
    // The start times are all different and deliberately out of order. The round trip finds its
    // reminders by them, and the layout test shows that saving keeps the list's order.
    TSettingsStore s;
    s.SettingsFile = u"C:\\not\\stored.cfg";
    TReminder once = OneTime(At(2030, 1, 2, 3, 4, 5), u"Grüße\r\n日本 \U0001F600");
    once.UnitOrOrder = 7;  // unused by the kind: not stored
    once.Weekday = 3;
    s.Reminders.Add(once);
    TReminder unit = EveryUnit(At(2029, 2, 1, 8), ruMonThruFri);
    unit.Note = u"x";
    s.Reminders.Add(unit);
    s.Reminders.Add(WeekdayOfMonth(At(2029, 3, 1, 9, 30), roLast, 5, 1));
    TReminder damaged = OneTime(At(2031, 1, 1), u"kind 5");
    // A kind the program does not know has no fields of its own: only start, kind byte and note
    // are written, as for a one-time reminder.
    damaged.RepeatKind = 5;
    s.Reminders.Add(damaged);
    s.RmdPlaySound = false;
    s.ShowWarning = true;
    s.AutoCloseReminder = true;
    s.SaverAppearance = false;
    s.SaverMusic = true;
    s.MediaList = u"C:\\Music\r\nD:\\Lieder für Ömer\\ü.mp3";
    s.ShutdownAction = 3;
    s.InactivityLimit = 7200000;
    s.RequestPermissions = false;
    s.ShowDateTimeBar = true;
    s.HideTrayClock = true;
    s.ClockState = 2;
    s.Minimized = false;  // the window's FMinimized decides
    return s;
}

// The store is a variable and not a temporary, because saving also writes the window's minimized
// state back into it.
Bytes SaveSample(TRecordingWindow& window, TFakeStyle& style) {
    TSettingsStore store = SampleStore();
    TMemoryStream stream;
    SaveSettingsToStream(stream, store, window, style.Streaming());
    return Contents(stream);
}

Bytes SampleFile() {
    TRecordingWindow window;
    // A negative position shows that coordinates are stored with their sign.
    window.Left = -5;
    window.Top = 300;
    window.FMinimized = true;
    TFakeStyle style;
    return SaveSample(window, style);
}

TEST(SettingsSignature, IsTheVersionLineThenOneLineThenNulAndEof) {
    const std::string_view sig = kSettingsSignature;
    // The first line takes 13 bytes and the end mark 2, so more than 15 leaves at least one
    // character for the second line.
    ASSERT_GT(sig.size(), 15u);
    EXPECT_EQ(sig.substr(0, 13), "Tavorin 5.9\r\n");
    // The explicit length is needed because the text begins with a NUL, where a plain string would
    // end.
    EXPECT_EQ(sig.substr(sig.size() - 2), std::string_view("\0\x1A", 2));
    const std::string_view second = sig.substr(13, sig.size() - 15);
    EXPECT_FALSE(second.empty());
    EXPECT_EQ(second.find_first_of("\r\n"), std::string_view::npos);
}

TEST(SettingsFileWrite, LaysOutEveryFieldInOrder) {
    const TSettingsStore s = SampleStore();
    TByteBuilder expected;
    // The header: signature, left, top, minimized flag and number of reminders.
    expected.Raw(kSettingsSignature).I32(-5).I32(300).U8(1).I32(4);
    expected.F64(s.Reminders.GetItem(0).StartTime).U8(0).Wide(s.Reminders.GetItem(0).Note);
    // The bytes between kind and note depend on the kind: a unit for kind 1; order, weekday and
    // month step for kind 2; none for the others. A reader that mistakes the kind would lose its
    // place in everything that follows.
    expected.F64(s.Reminders.GetItem(1).StartTime).U8(1).U8(ruMonThruFri).Wide(u"x");
    expected.F64(s.Reminders.GetItem(2).StartTime).U8(2).U8(roLast).U8(5).U8(1).Wide(u"");
    expected.F64(s.Reminders.GetItem(3).StartTime).U8(5).Wide(u"kind 5");
    // Five flags, the media list, the shutdown action, the limit in eight bytes, three more flags
    // and the clock state. The style block comes last, with its length in front.
    expected.U8(0).U8(1).U8(1).U8(0).U8(1).Wide(s.MediaList).U8(3).I64(7200000).U8(0).U8(1).U8(1).U8(2);
    expected.Block({0x53, 0x54, 0x59});
    EXPECT_EQ(SampleFile(), expected.Get());
}

TEST(SettingsFileWrite, MinimizedComesFromTheWindowAndAnEmptyStyleWritesNothingUsable) {
    TSettingsStore store = SampleStore();
    TRecordingWindow window;
    window.FMinimized = true;
    TFakeStyle style;
    TMemoryStream stream;
    SaveSettingsToStream(stream, store, window, style.Streaming());
    // The sample store said false; saving has replaced it with the window's answer.
    EXPECT_TRUE(store.Minimized);

    style.Saved.clear();
    TMemoryStream refused;
    // Saving fails rather than produce a file that cannot be read back, since loading refuses a
    // style of length zero.
    EXPECT_THROW(SaveSettingsToStream(refused, store, window, style.Streaming()), EStreamError);
}

class SettingsFileLoad : public ::testing::Test {
  protected:
    // The store as it stands before a load: defaults, a marker path and one reminder.
    void SetUp() override {
        // These defaults are what ExpectUntouched compares with. They differ from the sample file,
        // which has four reminders and a limit of 7200000, so a partly applied load would show.
        ResetSettings(Store, u"C:\\Prog\\", u"C:\\AppData\\Tavorin\\tavorin.cfg");
        Store.Reminders.Add(OneTime(At(2040, 1, 1), u"before"));
    }
    // Each call reads a fresh stream into the same store, window and style, so a loop of refused
    // files also checks that nothing builds up from one to the next.
    void Load(const Bytes& bytes) {
        TMemoryStream stream = StreamOf(bytes);
        LoadSettingsFromStream(stream, Store, Window, Style.Streaming(), kLoadTime);
    }
    // Loading is all or nothing: after a refusal the old reminder, limit and media list must
    // stand, and the window must not have been moved, shown or arranged.
    void ExpectUntouched(const std::string& what) {
        EXPECT_EQ(Store.Reminders.Count(), 1) << what;
        EXPECT_EQ(Store.InactivityLimit, 3600000) << what;
        EXPECT_EQ(Store.MediaList, u"C:\\Prog\\Media") << what;
        EXPECT_EQ(Window.Calls, "") << what;
    }

    TSettingsStore Store;
    TRecordingWindow Window;
    TFakeStyle Style;
};

TEST_F(SettingsFileLoad, RoundTripKeepsEveryValue) {
    Load(SampleFile());
    const TSettingsStore expected = SampleStore();
    EXPECT_EQ(Store.SettingsFile, u"C:\\AppData\\Tavorin\\tavorin.cfg") << "the path is not in the file";
    EXPECT_TRUE(Store.Minimized);
    EXPECT_EQ(Store.RmdPlaySound, expected.RmdPlaySound);
    EXPECT_EQ(Store.ShowWarning, expected.ShowWarning);
    EXPECT_EQ(Store.AutoCloseReminder, expected.AutoCloseReminder);
    EXPECT_EQ(Store.SaverAppearance, expected.SaverAppearance);
    EXPECT_EQ(Store.SaverMusic, expected.SaverMusic);
    EXPECT_EQ(Store.MediaList, expected.MediaList);
    EXPECT_EQ(Store.ShutdownAction, expected.ShutdownAction);
    EXPECT_EQ(Store.InactivityLimit, expected.InactivityLimit);
    EXPECT_EQ(Store.RequestPermissions, expected.RequestPermissions);
    EXPECT_EQ(Store.ShowDateTimeBar, expected.ShowDateTimeBar);
    EXPECT_EQ(Store.HideTrayClock, expected.HideTrayClock);
    EXPECT_EQ(Store.ClockState, expected.ClockState);

    ASSERT_EQ(Store.Reminders.Count(), expected.Reminders.Count());
    // Loading reorders the reminders by their next time, so they are looked up by start time and
    // not by index.
    for (const TReminder& want : expected.Reminders.Items()) {
        const auto items = Store.Reminders.Items();
        const auto found =
            std::find_if(items.begin(), items.end(), [&](const TReminder& r) { return r.StartTime == want.StartTime; });
        ASSERT_NE(found, items.end());
        EXPECT_EQ(found->Note, want.Note);
        EXPECT_EQ(found->RepeatKind, want.RepeatKind);
        // Only fields the kind stores are compared. The one-time sample has UnitOrOrder 7 and
        // Weekday 3, which never reach the file.
        if (want.RepeatKind == rkEveryUnit || want.RepeatKind == rkWeekdayOfMonth)
            EXPECT_EQ(found->UnitOrOrder, want.UnitOrOrder);
        if (want.RepeatKind == rkWeekdayOfMonth) {
            EXPECT_EQ(found->Weekday, want.Weekday);
            EXPECT_EQ(found->MonthStep, want.MonthStep);
        }
    }
    for (int i = 1; i < Store.Reminders.Count(); ++i)
        EXPECT_LE(Store.Reminders.GetItem(i - 1).NextTime, Store.Reminders.GetItem(i).NextTime) << "planned";
    // The list is sorted, so checking the first entry proves that no reminder is planned before
    // the moment of loading.
    EXPECT_GE(Store.Reminders.GetItem(0).NextTime, kLoadTime);

    EXPECT_EQ(Window.Left, -5);
    EXPECT_EQ(Window.Top, 300);
    // The order matters here as well as the set of calls: position, bar, then arranging, which
    // thus sees the bar in its final state. Moving the window back onto the screen is not among
    // the loader's calls.
    EXPECT_EQ(Window.Calls, "position;bar shown;arrange;");
    EXPECT_EQ(Style.Loaded, (Bytes{0x53, 0x54, 0x59}));
}

TEST_F(SettingsFileLoad, SignatureDifferingOnlyInCaseIsAccepted) {
    Bytes file = SampleFile();
    // Swaps the case of the letters only. Digits, line ends and the end mark stay, since those
    // must still match exactly.
    for (std::size_t i = 0; i < kSettingsSignature.size(); ++i) {
        const char c = static_cast<char>(file[i]);
        if (c >= 'a' && c <= 'z')
            file[i] = static_cast<std::uint8_t>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            file[i] = static_cast<std::uint8_t>(c - 'A' + 'a');
    }
    // Makes sure the swap took place, so the test cannot pass on an unchanged file.
    ASSERT_EQ(file[0], 't');
    Load(file);
    EXPECT_EQ(Store.Reminders.Count(), 4);
}

TEST_F(SettingsFileLoad, OtherSignaturesAreRefused) {
    const struct {
        const char* what;
        // Offsets into the signature: 0 is the T, 10 the 9 of the version, 11 the CR, and 13
        // begins the second line. One wrong byte is enough to refuse the file.
        std::size_t at;
        char byte;
    } cases[] = {
        {"the previous version", 10, '8'},    {"another product", 0, 'S'},
        {"LF without CR", 11, '\n'},          {"end mark missing", kSettingsSignature.size() - 1, 0},
        {"a different second line", 14, '#'},
    };
    for (const auto& c : cases) {
        Bytes file = SampleFile();
        file[c.at] = static_cast<std::uint8_t>(c.byte);
        EXPECT_THROW(Load(file), EError) << c.what;
        ExpectUntouched(c.what);
    }
}

TEST_F(SettingsFileLoad, AFileCutAtAnyOffsetIsRefused) {
    const Bytes file = SampleFile();
    // Covers every length from an empty file to one byte short. The longest cuts damage only the
    // style block at the very end, and still no setting may have changed: the file has to be read
    // completely before anything is applied.
    for (std::size_t size = 0; size < file.size(); ++size) {
        EXPECT_THROW(Load(Bytes(file.begin(), file.begin() + size)), EError) << "cut at " << size;
        ExpectUntouched("cut at " + std::to_string(size));
    }
}

TEST_F(SettingsFileLoad, ARefusedStyleRefusesTheFile) {
    Style.Refuse = true;
    EXPECT_THROW(Load(SampleFile()), EError);
    // The style is therefore offered its bytes before the store and the window are changed. In the
    // opposite order a refusal would leave new settings beside the old style.
    ExpectUntouched("style refused");
}

// Settings files whose style was damaged as met in use (a flipped byte in the face, a 40000 x 40000 window, a
// vertex two billion pixels away), read with a real style: each file is refused and the clock's style is left
// exactly as it was, so the exit that follows saves no half-applied style.
TEST_F(SettingsFileLoad, DamagedStyleFilesLeaveTheStyleInUse) {
    const std::vector<std::uint8_t> face = test::ReadDefaultClockPicture();
    // A new style is made for each file, so damage by one file cannot hide or cause a failure in
    // the next.
    for (const std::string& name : test::ListTestFiles("damaged", ".cfg")) {
        SCOPED_TRACE(name);
        TClockStyle style;
        style.LoadDefaultStyle(face);
        TMemoryStream saved;
        style.SaveStyleToStream(saved);
        // The saved bytes serve as a snapshot of the style. Comparing them afterwards covers
        // everything saving writes, without a check for each property.
        const Bytes before = Contents(saved);
        // The saving half stays empty because only loading is called; calling it would throw.
        TStyleStreaming streaming{{}, [&](TMemoryStream& bytes) { style.LoadStyleFromStream(bytes); }};
        TMemoryStream stream = StreamOf(test::ReadTestFile("damaged/" + name));
        if (name == "good.cfg")
            continue;
        EXPECT_THROW(LoadSettingsFromStream(stream, Store, Window, streaming, kLoadTime), EError);
        ExpectUntouched(name);
        TMemoryStream after;
        style.SaveStyleToStream(after);
        EXPECT_EQ(Contents(after), before);
    }
    // The same file without a fault is accepted.
    TClockStyle style;
    TStyleStreaming streaming{{}, [&](TMemoryStream& bytes) { style.LoadStyleFromStream(bytes); }};
    TMemoryStream good = StreamOf(test::ReadTestFile("damaged/good.cfg"));
    // Loaded after all the damaged files, because success replaces the store's contents and
    // ExpectUntouched would no longer hold.
    LoadSettingsFromStream(good, Store, Window, streaming, kLoadTime);
    EXPECT_EQ(style.Width(), 301);
    EXPECT_EQ(style.Picture().Width(), 16);
}

// The sample file with its header and no reminders, then the given tail.
Bytes WithTail(std::int32_t count, const Bytes& tail) {
    TByteBuilder b;
    // The count is written as given, even if the tail holds no such number of records; that is how
    // the tests below forge a false count.
    b.Raw(kSettingsSignature).I32(10).I32(20).U8(0).I32(count);
    Bytes bytes = b.Get();
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// Fields 7 to 18 with the given values of the checked bytes, then the style block.
Bytes Settings7To20(std::uint8_t action,
                    std::int64_t limit,
                    std::uint8_t clockState,
                    std::int32_t styleLength,
                    std::uint8_t boolByte = 1) {
    TByteBuilder b;
    b.U8(boolByte).U8(0).U8(0).U8(0).U8(0).Wide(u"m").U8(action).I64(limit).U8(1).U8(0).U8(0).U8(clockState);
    // Two style bytes follow whatever the length says, so 2 is the honest value and 3 points one
    // byte past the end.
    b.I32(styleLength).U8(1).U8(2);
    return b.Get();
}

// A record needs at least 13 bytes: 8 for the start, 1 for the kind and 4 for the note's length.
// The largest count would thus call for some 28 GB, so it has to be checked against the bytes that
// remain and not used to reserve memory.
TEST_F(SettingsFileLoad, DamagedCountsAndLengthsAreRefusedBeforeAllocating) {
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"huge reminder count", WithTail(std::numeric_limits<std::int32_t>::max(), Settings7To20(0, 60000, 0, 2))},
        {"negative reminder count", WithTail(-1, Settings7To20(0, 60000, 0, 2))},
        {"huge style length", WithTail(0, Settings7To20(0, 60000, 0, std::numeric_limits<std::int32_t>::max()))},
        {"style length beyond the end", WithTail(0, Settings7To20(0, 60000, 0, 3))},
        {"empty style", WithTail(0, Settings7To20(0, 60000, 0, 0))},
        {"negative style length", WithTail(0, Settings7To20(0, 60000, 0, -2))},
    };
    for (const auto& c : cases) {
        // Asks for the stream error itself and not just EError, so a file refused for some other
        // reason does not count.
        EXPECT_THROW(Load(c.file), EStreamError) << c.what;
        ExpectUntouched(c.what);
    }
    // The control case: with honest lengths the same bytes load, so the refusals above come from
    // the lengths alone.
    Load(WithTail(0, Settings7To20(0, 60000, 0, 2)));
    EXPECT_EQ(Store.Reminders.Count(), 0) << "the same file with sound lengths loads";
    EXPECT_EQ(Style.Loaded, (Bytes{1, 2}));
}

TEST_F(SettingsFileLoad, BytesOutsideTheirRangesTakeSafeValues) {
    // An action above 6 or a clock state above 2 becomes 0, while the limit is drawn to the nearer
    // end of its range: -1 becomes the minimum, not a default. The first row shows that the
    // highest valid values pass unchanged.
    const struct {
        std::uint8_t action;
        std::int64_t limit;
        std::uint8_t clockState;
        std::uint8_t expectedAction;
        std::int64_t expectedLimit;
        std::uint8_t expectedClockState;
    } cases[] = {
        {6, 60000, 2, 6, 60000, 2},
        {7, -1, 3, 0, kMinInactivityLimit, 0},
        {255, std::numeric_limits<std::int64_t>::max(), 255, 0, kMaxInactivityLimit, 0},
        {1, 0, 1, 1, kMinInactivityLimit, 1},
    };
    for (const auto& c : cases) {
        // The flag byte is 0x80, so testing only the lowest bit or comparing with 1 would read it
        // as false.
        Load(WithTail(0, Settings7To20(c.action, c.limit, c.clockState, 2, 0x80)));
        EXPECT_EQ(Store.ShutdownAction, c.expectedAction);
        EXPECT_EQ(Store.InactivityLimit, c.expectedLimit);
        EXPECT_EQ(Store.ClockState, c.expectedClockState);
        EXPECT_TRUE(Store.RmdPlaySound) << "any nonzero byte is true";
    }
}

TEST_F(SettingsFileLoad, PastOneTimeRemindersAreDroppedAndTheRestPlanned) {
    TByteBuilder records;
    // Times count in days, so 1 / 86400 is one second. This record falls just short of the limit
    // and the next lies exactly on it, which shows that a reminder due at the moment of loading is
    // kept.
    records.F64(kLoadTime - 1.0 / 86400).U8(0).Wide(u"a second before loading");
    records.F64(kLoadTime).U8(0).Wide(u"at the moment of loading");
    records.F64(At(2029, 1, 1, 7)).U8(1).U8(ruDay).Wide(u"daily");
    Bytes tail = records.Get();
    const Bytes rest = Settings7To20(0, 60000, 0, 2);
    tail.insert(tail.end(), rest.begin(), rest.end());
    Load(WithTail(3, tail));
    ASSERT_EQ(Store.Reminders.Count(), 2);
    EXPECT_EQ(Store.Reminders.GetItem(0).Note, u"at the moment of loading");
    // The daily reminder rings at 7:00. Loading happens at 12:00 on 1 June, so that day's time has
    // passed and the next is 7:00 on 2 June, after the one-time reminder in the list.
    EXPECT_EQ(Store.Reminders.GetItem(1).NextTime, At(2029, 6, 2, 7));
}

TEST_F(SettingsFileLoad, AReminderStartWithoutAValidDateRefusesTheFile) {
    // NaN needs its own case because every ordered comparison with it is false, so a test for too
    // small or too large would let it through. The last two values are finite and must be refused
    // all the same.
    for (double start :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300, -700000.0}) {
        TByteBuilder records;
        records.F64(start).U8(1).U8(ruDay).Wide(u"");
        Bytes tail = records.Get();
        const Bytes rest = Settings7To20(0, 60000, 0, 2);
        tail.insert(tail.end(), rest.begin(), rest.end());
        // The record is otherwise well formed, so the error comes from converting the date and not
        // from reading the stream.
        EXPECT_THROW(Load(WithTail(1, tail)), EConvertError) << start;
        ExpectUntouched("bad start");
    }
}

TEST(ReminderRecord, ANoteLongerThanTheStreamYieldsTheCharactersThatRemain) {
    TByteBuilder b;
    // The note claims 1000 characters but 7 bytes remain: three whole UTF-16 units and half of a
    // fourth, which is dropped. The length 7 is given because the text contains NULs.
    b.F64(At(2030, 1, 1)).U8(2).U8(1).U8(2).U8(3).I32(1000).Raw(std::string_view("a\0b\0c\0d", 7));
    TMemoryStream stream = StreamOf(b.Get());
    // The record reader itself does not refuse a short note. In a whole file such a cut is still
    // caught, because the fields after the reminders are then missing.
    const TReminder r = ReadReminderRecord(stream);
    EXPECT_EQ(r.Note, u"abc") << "whole characters only";
    EXPECT_EQ(r.UnitOrOrder, 1);
    EXPECT_EQ(r.Weekday, 2);
    EXPECT_EQ(r.MonthStep, 3);
}

TEST(ResetSettings, RestoresTheDefaultsButKeepsTheClockState) {
    TSettingsStore store = SampleStore();
    // Differs from the 2 of the sample store, so the value found after the reset must be the one
    // set here.
    store.ClockState = 1;
    store.Minimized = true;
    // The program folder comes with its closing backslash, and Media is appended directly to it.
    ResetSettings(store, u"C:\\Program Files\\Tavorin\\", u"C:\\x\\tavorin.cfg");
    EXPECT_EQ(store.Reminders.Count(), 0);
    // -1 stands for no selection, the only valid index in an empty list.
    EXPECT_EQ(store.Reminders.SelectedIndex(), -1);
    EXPECT_EQ(store.ClockState, 1);
    EXPECT_EQ(store.SettingsFile, u"C:\\x\\tavorin.cfg");
    EXPECT_EQ(store.MediaList, u"C:\\Program Files\\Tavorin\\Media");
    EXPECT_TRUE(store.RmdPlaySound);
    EXPECT_FALSE(store.ShowWarning);
    EXPECT_FALSE(store.AutoCloseReminder);
    EXPECT_FALSE(store.SaverAppearance);
    EXPECT_FALSE(store.SaverMusic);
    EXPECT_EQ(store.ShutdownAction, 0);
    EXPECT_EQ(store.InactivityLimit, 3600000);
    EXPECT_TRUE(store.RequestPermissions);
    EXPECT_FALSE(store.ShowDateTimeBar);
    EXPECT_FALSE(store.HideTrayClock);
    EXPECT_FALSE(store.Minimized);
}

}  // namespace
}  // namespace tavorin
