// Playlist run rules against a scripted device: dropping failures, repeat, reshuffle, and stale notices.
#include "music/playqueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/random.h"
#include "base/text.h"
#include "fakedevice.h"
#include "music/portablefs.h"

namespace tavorin::test {
namespace {

using Names = std::vector<std::u16string>;

// These tests drive a TPlayQueue on a scripted TFakeDevice. Each table case gives the files, what
// the device does with each, and a list of TStep actions. The test body turns each step into a
// queue call or a device notice, then compares what the device played with the queue's final
// state. The tests below the table cover the reshuffle order, the CurrentFileChanged events and a
// handler that throws. Notices are sent by hand through HandleNotice, so a run moves on only when
// a step says so.
enum class TStep {
    PlayAll,
    EndAndNotify,   // the file reached its end; a success notice follows
    StaleNotice,    // an aborted notice while the file is still in the middle
    FailureNotice,  // the device reports that playing failed
    StopAll,
    NoticeAfterStop,  // a success notice arrives after the run was stopped
};

// File names must differ within a case: device.Files is keyed by name, so a repeated name would
// replace the outcome given for the first one. The expected fields describe the state after the
// last step, except played and startEvents, which add up over the whole run.
struct TQueueCase {
    const char* name;
    std::vector<std::pair<std::u16string, TFakeFile>> files;  // the playlist, in this order
    bool repeat;
    std::vector<TStep> steps;
    Names played;            // every Play that reached the device
    Names queueAfter;        // the queue at the end
    std::u16string current;  // CurrentFile at the end
    bool deviceOpen;
    int startEvents;  // OnAfterStartPlaying count
};

class PlayQueueRules : public ::testing::TestWithParam<TQueueCase> {};

TEST_P(PlayQueueRules, FollowsTheScript) {
    const TQueueCase& c = GetParam();
    // The device and file system are declared before the queue, so they are destroyed after the
    // queue that is built on them.
    TFakeDevice device;
    TPortableFileSystem files;
    TPlayQueue queue(device, files);
    Names list;
    for (const auto& [name, kind] : c.files) {
        device.Files[name] = kind;
        list.push_back(name);
    }
    queue.SetPlayList(list);
    // Shuffle is turned off so that the play order is the list order and can be written down in
    // the table.
    queue.SetShufflePlay(false);
    queue.SetRepeatPlay(c.repeat);
    int startEvents = 0, changes = 0;
    // The handlers are set after the list and the settings, so the counts cover only what the
    // steps cause.
    queue.AfterStartPlaying = [&] { ++startEvents; };
    queue.CurrentFileChanged = [&] { ++changes; };

    for (TStep step : c.steps) {
        switch (step) {
            case TStep::PlayAll:
                queue.PlayAll();
                break;
            case TStep::EndAndNotify:
                // The device must stand at the end before the notice arrives. The position is what
                // tells a real end from the stale notice in the next case.
                device.Finish();
                queue.HandleNotice(kNotifySuccessful);
                break;
            case TStep::StaleNotice:
                // Position 10 puts the file in the middle, so the queue has to keep playing it and
                // not move on to the next one.
                device.CurrentPosition = 10;
                queue.HandleNotice(kNotifyAborted);
                break;
            case TStep::FailureNotice:
                queue.HandleNotice(kNotifyFailure);
                break;
            case TStep::StopAll:
                queue.StopAll();
                break;
            // These are the same two calls as in EndAndNotify, but here the run has been stopped,
            // so the notice must not start a file.
            case TStep::NoticeAfterStop:
                device.Finish();
                queue.HandleNotice(kNotifySuccessful);
                break;
        }
    }
    EXPECT_EQ(device.Played, c.played);
    EXPECT_EQ(queue.PlayQueue(), c.queueAfter);
    EXPECT_EQ(queue.CurrentFile(), c.current);
    EXPECT_EQ(device.IsOpen, c.deviceOpen);
    EXPECT_EQ(startEvents, c.startEvents);
    // This holds for the empty playlist too: CurrentFileChanged is raised even when no file could
    // be played. The exact sequence is checked in CurrentFileChangedOnEverySet.
    EXPECT_GT(changes, 0);
}

// In FailureNoticeDeletesEntry, PlayAll starts a, the end notice starts b, and the failure notice
// removes b and starts c. That gives played a, b, c, queue a, c and three start events. The start
// event counts attempts to start, not files: AllFilesFail plays nothing and still expects one, and
// FailureNoticesEmptyTheQueue expects a third for the attempt that finds the queue empty. Reaching
// the end without repeat adds none.
const TQueueCase kQueueCases[] = {
    {"AllFilesFail",
     {{u"c", TFakeFile::ZeroLength}, {u"a", TFakeFile::OpenThrows}, {u"b", TFakeFile::OpenReportsError}},
     true,
     {TStep::PlayAll},
     {},
     {},
     u"",
     false,
     1},
    {"NoRepeatEndsAndLeavesDeviceOpen",
     {{u"a", TFakeFile::Plays}, {u"b", TFakeFile::Plays}},
     false,
     {TStep::PlayAll, TStep::EndAndNotify, TStep::EndAndNotify},
     {u"a", u"b"},
     {u"a", u"b"},
     u"",
     true,
     2},
    {"RepeatStartsAgain",
     {{u"a", TFakeFile::Plays}, {u"b", TFakeFile::Plays}},
     true,
     {TStep::PlayAll, TStep::EndAndNotify, TStep::EndAndNotify},
     {u"a", u"b", u"a"},
     {u"a", u"b"},
     u"a",
     true,
     3},
    {"FailingFilesDropOut",
     {{u"a", TFakeFile::ZeroLength},
      {u"b", TFakeFile::Plays},
      {u"gone", TFakeFile::OpenThrows},
      {u"c", TFakeFile::Plays}},
     true,
     {TStep::PlayAll, TStep::EndAndNotify, TStep::EndAndNotify},
     {u"b", u"c", u"b"},
     {u"b", u"c"},
     u"b",
     true,
     3},
    {"StaleNoticeDoesNotSkip",
     {{u"a", TFakeFile::Plays}, {u"b", TFakeFile::Plays}},
     true,
     {TStep::PlayAll, TStep::StaleNotice, TStep::StaleNotice},
     {u"a"},
     {u"a", u"b"},
     u"a",
     true,
     1},
    {"FailureNoticeDeletesEntry",
     {{u"a", TFakeFile::Plays}, {u"b", TFakeFile::Plays}, {u"c", TFakeFile::Plays}},
     true,
     {TStep::PlayAll, TStep::EndAndNotify, TStep::FailureNotice},
     {u"a", u"b", u"c"},
     {u"a", u"c"},
     u"c",
     true,
     3},
    {"FailureNoticesEmptyTheQueue",
     {{u"a", TFakeFile::Plays}, {u"b", TFakeFile::Plays}},
     true,
     {TStep::PlayAll, TStep::FailureNotice, TStep::FailureNotice},
     {u"a", u"b"},
     {},
     u"",
     false,
     3},
    {"StopAllSilencesNotices",
     {{u"a", TFakeFile::Plays}, {u"b", TFakeFile::Plays}},
     true,
     {TStep::PlayAll, TStep::StopAll, TStep::NoticeAfterStop, TStep::FailureNotice},
     {u"a"},
     {},
     u"",
     false,
     1},
    // After the last file failed nothing is open; a late notice must be ignored, not raise.
    {"NoticeWithNoDeviceOpen",
     {{u"a", TFakeFile::Plays}},
     false,
     {TStep::PlayAll, TStep::FailureNotice, TStep::EndAndNotify, TStep::StaleNotice},
     {u"a"},
     {},
     u"",
     false,
     2},
    // No completion notice follows a play that failed: the entry goes and the next one plays.
    {"FailedPlayDropsTheEntry",
     {{u"a", TFakeFile::PlayFails}, {u"b", TFakeFile::Plays}, {u"c", TFakeFile::PlayFails}},
     true,
     {TStep::PlayAll, TStep::EndAndNotify},
     {u"b", u"b"},
     {u"b"},
     u"b",
     true,
     2},
    {"LastFailedPlayClosesTheDevice",
     {{u"a", TFakeFile::PlayFails}},
     true,
     {TStep::PlayAll},
     {},
     {},
     u"",
     false,
     1},
    {"EmptyPlaylist", {}, true, {TStep::PlayAll, TStep::EndAndNotify}, {}, {}, u"", false, 1},
};

// The case name becomes part of the test name, so it must be unique and made only of letters and
// digits, or GoogleTest rejects it.
INSTANTIATE_TEST_SUITE_P(Cases, PlayQueueRules, ::testing::ValuesIn(kQueueCases), [](const auto& info) {
    return std::string(info.param.name);
});

// The same exchange the player performs, replayed on a copy with the same random sequence.
Names ExchangeShuffled(Names names) {
    // One Random(n) call is made per element, in index order and over the full range. The number
    // and order of calls must match the queue's own, or each later draw shifts and the predicted
    // order no longer fits.
    const int n = static_cast<int>(names.size());
    for (int i = 0; i < n; ++i)
        std::swap(names[i], names[Random(n)]);
    return names;
}

// Neither shuffle nor repeat is set here, so the test relies on a new queue having both turned on.
TEST(PlayQueueShuffle, ReshufflesOnEveryWrap) {
    TFakeDevice device;
    TPortableFileSystem files;
    TPlayQueue queue(device, files);
    const Names list = {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8"};
    for (const auto& n : list)
        device.Files[n] = TFakeFile::Plays;
    queue.SetPlayList(list);

    RandSeed(1234);
    Names expected;
    // Each pass shuffles the order left by the pass before, not the original list, so pass carries
    // over from round to round.
    Names pass = list;
    for (int p = 0; p < 3; ++p) {
        pass = ExchangeShuffled(pass);
        expected.insert(expected.end(), pass.begin(), pass.end());
    }

    // The prediction used up 24 random numbers, three passes of eight. Seeding again gives the
    // queue the same sequence from its start.
    RandSeed(1234);
    queue.PlayAll();
    // PlayAll has already played the first name, so each round adds one more until all 24 are
    // reached, which takes the queue through two wraps.
    while (device.Played.size() < expected.size()) {
        device.Finish();
        queue.HandleNotice(kNotifySuccessful);
    }
    EXPECT_EQ(device.Played, expected);
    // Compares the first eight names with the next eight. If both passes had the same order, the
    // check above could not tell a reshuffle from a plain repeat.
    EXPECT_NE(Names(expected.begin(), expected.begin() + 8), Names(expected.begin() + 8, expected.begin() + 16));
}

TEST(PlayQueueEvents, CurrentFileChangedOnEverySet) {
    TFakeDevice device;
    TPortableFileSystem files;
    TPlayQueue queue(device, files);
    device.Files[u"a"] = TFakeFile::Plays;
    queue.SetPlayList({u"a"});
    queue.SetRepeatPlay(false);
    std::vector<std::u16string> seen;
    queue.CurrentFileChanged = [&] { seen.push_back(queue.CurrentFile()); };
    queue.PlayAll();
    queue.StopAll();
    queue.StopAll();
    // PlayAll sets a and the first StopAll clears it. The second StopAll sets the empty name again
    // and still raises the event, although the value does not change.
    EXPECT_EQ(seen, (Names{u"a", u"", u""}));
}

// A handler that fails still leaves the player ready for notices.
TEST(PlayQueueEvents, ErrorInStartHandlerKeepsAutoNext) {
    TFakeDevice device;
    TPortableFileSystem files;
    TPlayQueue queue(device, files);
    device.Files[u"a"] = TFakeFile::Plays;
    queue.SetPlayList({u"a"});
    int calls = 0;
    queue.CurrentFileChanged = [&] {
        // Only the first call throws, so the error comes while PlayAll is setting the current
        // file.
        if (++calls == 1)
            throw EError("handler failed");
    };
    // The error must reach the caller of PlayAll, and AutoNext must still be true afterwards,
    // although the start was left early.
    EXPECT_THROW(queue.PlayAll(), EError);
    EXPECT_TRUE(queue.AutoNext());
}

}  // namespace
}  // namespace tavorin::test
