// Benchmarks of reminder planning and of the settings file: planning 10,000 reminders, saving and loading 1,000.
#include <benchmark/benchmark.h>

#include "base/datetime.h"
#include "base/memorystream.h"
#include "base/random.h"
#include "reminders/reminderlist.h"
#include "settings/settingsfile.h"

namespace {

using namespace tavorin;

constexpr TDateTime kNow = 47000.5;  // 2028-09-04 12:00

// Reminders of every kind, unit, order and step, with starts around now and notes of a typical length.
TReminderList RandomReminders(int count) {
    // Seeding here gives every call the same sequence, so the planning, saving and loading figures
    // stay comparable between runs.
    RandSeed(12345);
    TReminderList list;
    for (int i = 0; i < count; ++i) {
        TReminder r;
        // A whole-day offset from 1000 days back, plus a random second of the day as a fraction:
        // 43200 / 86400.0 adds half a day.
        r.StartTime = kNow - 1000 + Random(2000) + Random(86400) / 86400.0;
        r.RepeatKind = static_cast<std::uint8_t>(Random(3));
        // One field holds either a unit or an order, and the kind decides its range, so RepeatKind
        // has to be set first.
        r.UnitOrOrder = static_cast<std::uint8_t>(Random(r.RepeatKind == rkEveryUnit ? 9 : 5));
        r.Weekday = static_cast<std::uint8_t>(Random(7));
        r.MonthStep = static_cast<std::uint8_t>(Random(5));
        r.Note = u"Reminder number " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                 u": call the office\r\nand bring the papers";
        list.Add(r);
    }
    return list;
}

// Lets the settings code run without a real window: it reports a fixed position and ignores what
// it is told.
class TNullWindow : public TSettingsWindow {
  public:
    void GetPosition(std::int32_t& left, std::int32_t& top) override { left = top = 100; }
    bool GetMinimized() override { return false; }
    void SetPosition(std::int32_t, std::int32_t) override {}
    void ShowDateTimeBar(bool) override {}
    void ArrangeControls() override {}
    void KeepInsideScreen() override {}
};

// A style of a realistic size (its picture is the bulk of a real one).
TStyleStreaming StyleOf(TMemoryStream& style) {
    // The first callback writes the style's bytes, the second reads nothing. The stream is
    // captured by reference, so it must outlive the returned object.
    return {[&style](TMemoryStream& s) { s.WriteBuffer(style.Data(), style.Bytes().size()); }, [](TMemoryStream&) {}};
}

void BM_PlanAll10000(benchmark::State& state) {
    const TReminderList unsorted = RandomReminders(10000);
    for (auto _ : state) {
        state.PauseTiming();
        // Planning leaves the list in order, so each pass starts from a fresh unsorted copy, made
        // while the timer is paused. Reusing the list would measure the same case as
        // BM_PlanAllAgain10000.
        TReminderList list = unsorted;
        state.ResumeTiming();
        list.PlanAll(kNow);
        benchmark::DoNotOptimize(list.GetItem(0).NextTime);
    }
}
BENCHMARK(BM_PlanAll10000)->Unit(benchmark::kMillisecond);

void BM_PlanAllAgain10000(benchmark::State& state) {
    TReminderList list = RandomReminders(10000);
    list.PlanAll(kNow);
    for (auto _ : state) {
        list.PlanAll(kNow);  // the once-a-second case: the list is already in order
        benchmark::DoNotOptimize(list.GetItem(0).NextTime);
    }
}
BENCHMARK(BM_PlanAllAgain10000)->Unit(benchmark::kMillisecond);

struct TSettingsFixture {
    TSettingsStore Store;
    TNullWindow Window;
    TMemoryStream Style;
    TSettingsFixture() {
        Store.Reminders = RandomReminders(1000);
        // 200 * 1024 is 204,800 bytes; only the size matters here, as the style is copied and not
        // interpreted.
        Style.SetSize(200 * 1024);
    }
};

void BM_SaveSettings1000(benchmark::State& state) {
    TSettingsFixture f;
    for (auto _ : state) {
        TMemoryStream out;
        SaveSettingsToStream(out, f.Store, f.Window, StyleOf(f.Style));
        benchmark::DoNotOptimize(out.Data());
    }
}
BENCHMARK(BM_SaveSettings1000)->Unit(benchmark::kMicrosecond);

void BM_LoadSettings1000(benchmark::State& state) {
    TSettingsFixture f;
    TMemoryStream file;
    // The file is written once, and each pass below rewinds it and loads it into a new store.
    SaveSettingsToStream(file, f.Store, f.Window, StyleOf(f.Style));
    for (auto _ : state) {
        file.SetPosition(0);
        TSettingsStore store;
        // The fixed kNow keeps the loading work independent of the day the benchmark runs.
        LoadSettingsFromStream(file, store, f.Window, StyleOf(f.Style), kNow);
        benchmark::DoNotOptimize(store.Reminders.Count());
    }
}
BENCHMARK(BM_LoadSettings1000)->Unit(benchmark::kMicrosecond);

}  // namespace
