// Other zones at a glance: the stored value, a zone's time from its rules (the registry's records of real zones,
// across their own changes of daylight saving), and the texts of the bar's line and the tray tip.
#include "timezones/otherzones.h"

#include <gtest/gtest.h>

namespace tavorin {
namespace {

// A change date of the day-of-week form: the week-th (5: last) weekday of month at hour.
TZoneSystemTime Change(std::uint16_t month, std::uint16_t week, std::uint16_t hour, std::uint16_t weekday = 0) {
    // Weekday 0 is Sunday, so Change(3, 5, 2) means the last Sunday of March at 02:00, which in
    // 2027 falls on March 28.
    TZoneSystemTime t;
    t.month = month;
    t.dayOfWeek = weekday;
    t.day = week;
    t.hour = hour;
    return t;
}

// The bias is the number of minutes to add to local time to reach UTC, so zones east of Greenwich
// are negative: Berlin is -60, New York 300.
TZoneInfo Zone(int bias, TZoneSystemTime daylight = {}, TZoneSystemTime standard = {}) {
    TZoneInfo z;
    z.bias = bias;
    z.daylightDate = daylight;
    z.standardDate = standard;
    // The daylight bias is added to the zone's bias: Berlin in summer has -60 - 60 = -120, two
    // hours ahead of UTC. A zone given no change dates keeps 0.
    z.daylightBias = daylight.month ? -60 : 0;
    return z;
}

// The records Windows keeps for these zones.
const TZoneInfo kBerlin = Zone(-60, Change(3, 5, 2), Change(10, 5, 3));
// Each hour is read on the wall clock in force before the change: 02:00 standard time in March is
// 07:00 UTC, 02:00 daylight time in November is 06:00 UTC.
const TZoneInfo kNewYork = Zone(300, Change(3, 2, 2), Change(11, 1, 2));
// South of the equator the daylight date comes later in the year than the standard date, so the
// daylight period runs across the new year.
const TZoneInfo kSydney = Zone(-600, Change(10, 1, 2), Change(4, 1, 3));
const TZoneInfo kAuckland = Zone(-720, Change(9, 5, 2), Change(4, 1, 3));
const TZoneInfo kIndia = Zone(-330);
// Kiritimati and Honolulu lie 840 + 600 = 1440 minutes apart, so their clocks agree while their
// dates differ by a day.
const TZoneInfo kKiritimati = Zone(-840);
const TZoneInfo kHonolulu = Zone(600);

TDateTime At(int y, int mo, int d, int h, int mi, int s = 0) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, 0);
}

std::string Text(TDateTime t) {
    int y, mo, d, h, mi, s, ms;
    DecodeDate(t, y, mo, d);
    DecodeTime(t, h, mi, s, ms);
    char buf[32];
    // Milliseconds are decoded but not printed, so the expected strings are exact to the second.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    return buf;
}

// A row points to one of the zone constants above instead of holding a copy; utc is the input and
// local the expected text.
struct TZoneCase {
    const char* what;
    const TZoneInfo* zone;
    TDateTime utc;
    const char* local;
};

// 2027: the United States change on March 14 and November 7, Europe on March 28 and October 31; Sydney and
// Auckland leave daylight saving on April 4 and enter it on October 3 and September 26.
const TZoneCase kZoneCases[] = {
    {"Berlin in winter", &kBerlin, At(2027, 1, 15, 12, 0), "2027-01-15 13:00:00"},
    {"Berlin just before its spring change", &kBerlin, At(2027, 3, 28, 0, 59, 59), "2027-03-28 01:59:59"},
    {"Berlin at its spring change", &kBerlin, At(2027, 3, 28, 1, 0), "2027-03-28 03:00:00"},
    {"Berlin in the first pass of the repeated hour", &kBerlin, At(2027, 10, 31, 0, 30), "2027-10-31 02:30:00"},
    {"Berlin in the second pass", &kBerlin, At(2027, 10, 31, 1, 30), "2027-10-31 02:30:00"},
    {"New York before its change", &kNewYork, At(2027, 3, 10, 12, 0), "2027-03-10 07:00:00"},
    {"New York just before its change", &kNewYork, At(2027, 3, 14, 6, 59, 59), "2027-03-14 01:59:59"},
    {"New York at its change", &kNewYork, At(2027, 3, 14, 7, 0), "2027-03-14 03:00:00"},
    {"New York changed, Berlin not yet", &kNewYork, At(2027, 3, 20, 12, 0), "2027-03-20 08:00:00"},
    {"Berlin back, New York not yet", &kNewYork, At(2027, 11, 3, 12, 0), "2027-11-03 08:00:00"},
    {"New York just before its autumn change", &kNewYork, At(2027, 11, 7, 5, 59), "2027-11-07 01:59:00"},
    {"New York at its autumn change", &kNewYork, At(2027, 11, 7, 6, 0), "2027-11-07 01:00:00"},
    {"Sydney in its summer (January)", &kSydney, At(2027, 1, 15, 0, 0), "2027-01-15 11:00:00"},
    {"Sydney in its winter (July)", &kSydney, At(2027, 7, 15, 0, 0), "2027-07-15 10:00:00"},
    {"Sydney just before its summer ends", &kSydney, At(2027, 4, 3, 15, 59), "2027-04-04 02:59:00"},
    {"Sydney as its summer ends", &kSydney, At(2027, 4, 3, 16, 0), "2027-04-04 02:00:00"},
    {"Sydney just before its summer begins", &kSydney, At(2027, 10, 2, 15, 59), "2027-10-03 01:59:00"},
    {"Sydney as its summer begins", &kSydney, At(2027, 10, 2, 16, 0), "2027-10-03 03:00:00"},
    {"New York on New Year's Eve while UTC is in the new year", &kNewYork, At(2027, 1, 1, 4, 30), "2026-12-31 23:30:00"},
    {"Sydney across the new year", &kSydney, At(2027, 12, 31, 13, 30), "2028-01-01 00:30:00"},
    {"India, half an hour", &kIndia, At(2027, 6, 1, 20, 0), "2027-06-02 01:30:00"},
    {"Auckland in its summer, across midnight", &kAuckland, At(2027, 1, 15, 12, 0), "2027-01-16 01:00:00"},
    {"Auckland in its winter", &kAuckland, At(2027, 7, 15, 12, 0), "2027-07-16 00:00:00"},
    {"Auckland as its summer begins", &kAuckland, At(2027, 9, 25, 14, 0), "2027-09-26 03:00:00"},
    {"Kiritimati, fourteen hours ahead", &kKiritimati, At(2027, 1, 15, 12, 0), "2027-01-16 02:00:00"},
    {"Honolulu", &kHonolulu, At(2027, 1, 15, 12, 0), "2027-01-15 02:00:00"},
};

// The rows sit on both sides of each kind of change. Berlin at 00:59:59 UTC is still one hour
// ahead and shows 01:59:59; a second later the clock would reach 02:00 and shows 03:00. In autumn
// 00:30 and 01:30 UTC both give 02:30, so a local time alone does not tell which instant was
// meant.
TEST(OtherZones, LocalTimeFollowsEachZonesOwnRules) {
    for (const TZoneCase& c : kZoneCases)
        EXPECT_EQ(Text(ZoneLocalTime(*c.zone, c.utc)), c.local) << c.what;
}

// The difference counts calendar days, not spans of 24 hours: Berlin at 22:00 and India at 01:30
// are only three and a half hours apart, yet the result is 1.
TEST(OtherZones, TheDayDiffersFromTheLocalOneAcrossMidnightAndTheDateLine) {
    struct TCase {
        const char* what;
        const TZoneInfo* local;
        const TZoneInfo* other;
        TDateTime utc;
        int days;
    } cases[] = {
        {"Berlin 13:00, Auckland 01:00 the next day", &kBerlin, &kAuckland, At(2027, 1, 15, 12, 0), 1},
        {"Kiritimati 02:00, Honolulu 02:00 the day before", &kKiritimati, &kHonolulu, At(2027, 1, 15, 12, 0), -1},
        {"Berlin 22:00, India 01:30 the next day", &kBerlin, &kIndia, At(2027, 6, 1, 20, 0), 1},
        {"Berlin 13:00, New York 08:00 the same day", &kBerlin, &kNewYork, At(2027, 3, 20, 12, 0), 0},
        {"Honolulu 23:30, Kiritimati 23:30 the next day", &kHonolulu, &kKiritimati, At(2027, 1, 16, 9, 30), 1},
    };
    for (const auto& c : cases) {
        const TDateTime local = ZoneLocalTime(*c.local, c.utc);
        // The order of the arguments sets the sign: the other zone comes first, so a positive
        // result means that it is already on a later date.
        EXPECT_EQ(DayDifference(ZoneLocalTime(*c.other, c.utc), local), c.days) << c.what;
    }
}

TEST(OtherZones, DynamicRulesPickTheYearsOwnRecord) {
    // A zone that kept daylight saving until 2010 and then stayed on one offset, with a year missing between.
    TZoneRules rules;
    // Once yearly records exist, the base record no longer decides: the year 2000 gets -120 from
    // the 2008 record, not -180 from here.
    rules.base = Zone(-180);
    rules.years[2008] = Zone(-120, Change(3, 5, 2), Change(10, 5, 3));
    rules.years[2010] = Zone(-120, Change(3, 5, 2), Change(10, 5, 3));
    rules.years[2011] = Zone(-180);
    EXPECT_EQ(RulesForYear(rules, 2000).bias, -120);  // before the first year: the first year's
    EXPECT_EQ(RulesForYear(rules, 2009).bias, -120);  // a gap: the latest earlier year's
    EXPECT_EQ(RulesForYear(rules, 2011).bias, -180);
    EXPECT_EQ(RulesForYear(rules, 2030).bias, -180);  // after the last: the last year's
    // The 2010 rules in summer and the 2011 rules all year both give three hours ahead, so the two
    // July checks agree. The January checks tell the records apart: 14:00 in 2009, 15:00 in 2012.
    EXPECT_EQ(Text(ZoneLocalTime(rules, At(2009, 7, 1, 12, 0))), "2009-07-01 15:00:00");
    EXPECT_EQ(Text(ZoneLocalTime(rules, At(2012, 7, 1, 12, 0))), "2012-07-01 15:00:00");
    EXPECT_EQ(Text(ZoneLocalTime(rules, At(2012, 1, 1, 12, 0))), "2012-01-01 15:00:00");
    EXPECT_EQ(Text(ZoneLocalTime(rules, At(2009, 1, 1, 12, 0))), "2009-01-01 14:00:00");
    TZoneRules plain;
    plain.base = kIndia;
    // Comparing addresses shows that the result refers to the record inside the rules, so it must
    // not outlive them.
    EXPECT_EQ(&RulesForYear(plain, 2027), &plain.base);
}

TEST(OtherZones, DamagedChangeDatesReadAsNoDaylightSaving) {
    TZoneInfo z = kBerlin;
    z.daylightDate.month = 13;
    EXPECT_FALSE(DaylightInForce(z, At(2027, 7, 1, 12, 0)));
    z = kBerlin;
    z.standardDate.hour = 99;
    // One bad date is enough to switch daylight saving off, even though the other is still valid:
    // July shows 13:00, from the bias of -60 alone, instead of 14:00.
    EXPECT_EQ(Text(ZoneLocalTime(z, At(2027, 7, 1, 12, 0))), "2027-07-01 13:00:00");
    z = kBerlin;
    z.daylightDate.day = 0;  // no week: no date
    EXPECT_FALSE(DaylightInForce(z, At(2027, 7, 1, 12, 0)));
}

TEST(OtherZones, StoredValueRoundTripsAndDamageReadsAsNoZone) {
    const TOtherZoneChoice tokyo{u"Tokyo Standard Time", u"Tokyo"};
    EXPECT_EQ(FormatOtherZone(tokyo), u"Tokyo Standard Time\tTokyo");
    EXPECT_EQ(ParseOtherZone(FormatOtherZone(tokyo)), tokyo);
    // An empty label is valid as long as the tab is there; a missing key or tab is not.
    EXPECT_EQ(ParseOtherZone(u"India Standard Time\t"), (TOtherZoneChoice{u"India Standard Time", u""}));
    const std::u16string damaged[] = {
        u"",
        u"Tokyo Standard Time",                       // no tab
        u"\tTokyo",                                   // no key
        u"Tokyo\\..\\x\tTokyo",                       // a path, not a key name
        u"Tokyo Standard Time\tTo\nkyo",              // a control character
        u"Tokyo Standard Time\tTokyo\tmore",          // a second tab in the label
        u"Tokyo Standard Time\t" + std::u16string(kMaxZoneLabel + 1, u'x'),
        std::u16string(kMaxZoneKeyName + 1, u'k') + u"\tx",
    };
    // The cast to narrow characters only serves the failure message; the samples are plain ASCII,
    // so it loses nothing.
    for (const auto& text : damaged)
        EXPECT_FALSE(ParseOtherZone(text)) << std::string(text.begin(), text.end());
}

TEST(OtherZones, LabelsAreCutAndCleaned) {
    EXPECT_EQ(LabelForStore(u"  Tokyo  "), u"Tokyo");
    // Each control character becomes one space, so the carriage return and line feed leave two.
    EXPECT_EQ(LabelForStore(u"a\tb\r\nc"), u"a b  c");
    EXPECT_EQ(LabelForStore(std::u16string(40, u'x')), std::u16string(kMaxZoneLabel, u'x'));
    // A surrogate pair at the cut goes whole.
    std::u16string emoji = std::u16string(kMaxZoneLabel - 1, u'x') + u"\U0001F600";
    // The emoji takes two UTF-16 units and only one still fits. Keeping that one would leave half
    // a character, so the label ends one unit short of the limit.
    EXPECT_EQ(LabelForStore(emoji), std::u16string(kMaxZoneLabel - 1, u'x'));
    EXPECT_EQ(LabelForStore(u"   "), u"");
    // Formatting cleans the label too; a tab left in it would be a second separator, which
    // ParseOtherZone refuses.
    EXPECT_EQ(FormatOtherZone({u"K", u"a\tb"}), u"K\ta b");
}

TEST(OtherZones, DefaultLabelIsTheFirstPlaceOfTheDisplayName) {
    EXPECT_EQ(DefaultZoneLabel(u"(UTC+09:00) Osaka, Sapporo, Tokyo", u"Tokyo Standard Time"), u"Osaka");
    EXPECT_EQ(DefaultZoneLabel(u"(UTC+05:30) Chennai, Kolkata, Mumbai, New Delhi", u"India Standard Time"),
              u"Chennai");
    // Only the leading bracket with the offset is removed. This name has no comma to end it, so
    // the length limit cuts it after 24 characters, inside the second bracket.
    EXPECT_EQ(DefaultZoneLabel(u"(UTC-05:00) Eastern Time (US & Canada)", u"Eastern Standard Time"),
              u"Eastern Time (US & Canad");
    // Without a display name the key name serves as the label, less its ending " Standard Time".
    EXPECT_EQ(DefaultZoneLabel(u"", u"Line Islands Standard Time"), u"Line Islands");
    EXPECT_EQ(DefaultZoneLabel(u"(UTC)", u"UTC"), u"UTC");
    // A bracket that never closes leaves no place name to find, so the key name is used here as
    // well.
    EXPECT_EQ(DefaultZoneLabel(u"(broken", u"X"), u"X");
}

TEST(OtherZones, LineMarksTheDayOnlyWhenItDiffers) {
    const std::vector<TZoneTime> zones = {
        {u"Tokyo", At(2027, 1, 16, 6, 5, 59), 1},
        {u"London", At(2027, 1, 15, 14, 5), 0},
        {u"Honolulu", At(2027, 1, 14, 23, 0), -1},
    };
    // Seconds are dropped, not rounded: 06:05:59 shows as 06:05. The dot stands only between
    // entries, and a day ahead carries an explicit plus sign.
    EXPECT_EQ(ZonesLineText(zones), u"Tokyo 06:05 +1 \u00B7 London 14:05 \u00B7 Honolulu 23:00 -1");
    EXPECT_EQ(ZonesLineText({}), u"");
    // An empty label leaves no space in front of the time.
    EXPECT_EQ(ZoneEntryText({u"", At(2027, 1, 15, 0, 0), 2}), u"00:00 +2");
    EXPECT_EQ(ZoneClockText(At(2027, 1, 15, 23, 59, 59)), u"23:59");
}

TEST(OtherZones, TrayTipKeepsWholeLinesWithinTheLimit) {
    const std::u16string base = u"Friday, January 15, 2027\r1:05:00 PM";
    const std::vector<TZoneTime> zones = {
        {u"Tokyo", At(2027, 1, 15, 22, 5), 0},
        {u"London", At(2027, 1, 15, 13, 5), 0},
    };
    EXPECT_EQ(TrayTipText(base, zones), base + u"\rTokyo 22:05\rLondon 13:05");
    EXPECT_EQ(TrayTipText(base, {}), base);
    // Room for the first zone only: the second is left out, not cut.
    const std::size_t room = base.size() + std::u16string(u"\rTokyo 22:05").size();
    // The second line needs 13 characters, its carriage return included, and only 5 are left.
    EXPECT_EQ(TrayTipText(base, zones, room + 5), base + u"\rTokyo 22:05");
    // Labels at their longest with a long date: always within the limit, every line whole.
    const std::u16string longLabel(kMaxZoneLabel, u'x');
    const std::vector<TZoneTime> full(3, TZoneTime{longLabel, At(2027, 1, 15, 22, 5), -1});
    const std::u16string longBase = std::u16string(60, u'd') + u"\r" + std::u16string(20, u't');
    // No limit is passed, so the default applies. The base takes 60 + 1 + 20 = 81 characters and
    // each zone line the label plus 10, so only the first of the three fits.
    const std::u16string tip = TrayTipText(longBase, full);
    EXPECT_LE(tip.size(), kTrayTipLimit);
    EXPECT_EQ(tip, longBase + u"\r" + longLabel + u" 22:05 -1");
    // The date and time alone beyond the limit: cut there, as before, and no zone follows.
    const std::u16string huge(200, u'd');
    // The base text may be cut in mid-line, unlike a zone line, which is either added whole or
    // left out.
    EXPECT_EQ(TrayTipText(huge, zones), std::u16string(kTrayTipLimit, u'd'));
}

}  // namespace
}  // namespace tavorin
