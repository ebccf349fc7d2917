// Calendar properties over whole years; single dates live in cases/calendar.json.
#include <gtest/gtest.h>

#include <string>

#include "core/calendar/dates.h"

namespace {

using namespace tarvolen::calendar;

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Tries every YYYY-MM-DD text with month 00-13 and day 00-32, so the leap-year
// rule and month lengths are counted, not assumed.
TEST(Dates, ValidDatesPerYearFollowTheGregorianLeapRule) {
  struct Row {
    int year;
    int days;
  };
  for (Row r : {Row{1900, 365}, Row{2000, 366}, Row{2024, 366}, Row{2026, 365}, Row{2100, 365}, Row{2400, 366}}) {
    int valid = 0;
    for (int m = 0; m <= 13; ++m)
      for (int d = 0; d <= 32; ++d)
        if (parseDate(std::to_string(r.year) + "-" + two(m) + "-" + two(d))) ++valid;
    EXPECT_EQ(r.days, valid) << r.year;
  }
}

// Every day of two centuries: text round-trips, consecutive days are one apart,
// and the week start is the Monday at most six days before.
TEST(Dates, EveryDayRoundTripsAndBelongsToItsMondaysWeek) {
  Day first = *parseDate("1950-01-01");
  Day last = *parseDate("2150-12-31");
  int previousIndex = weekdayIndex(first) - 1;
  for (Day d = first; d <= last; d = addDays(d, 1)) {
    ASSERT_EQ(parseDate(toIso(d)), d) << toIso(d);
    int index = weekdayIndex(d);
    ASSERT_EQ(index, (previousIndex + 1) % 7) << toIso(d);
    previousIndex = index;
    Day monday = weekStartOf(d);
    ASSERT_EQ(weekdayIndex(monday), 0);
    ASSERT_EQ(daysBetween(monday, d), index);
    ASSERT_EQ(weeksBetween(monday, d), 0);
  }
  EXPECT_EQ(weekdayIndex(*parseDate("2026-11-02")), 0);  // a Monday
}

// Stored records may hold a day the month does not have; it counts into the
// next month. Anything else stays refused.
TEST(Dates, StoredDatesRollOverPastTheMonthEnd) {
  struct Row {
    const char* text;
    const char* real;  // nullptr: refused
  };
  const Row rows[] = {
      {"2026-02-30", "2026-03-02"}, {"2026-02-31", "2026-03-03"}, {"2028-02-30", "2028-03-01"},
      {"2026-04-31", "2026-05-01"}, {"2026-12-31", "2026-12-31"}, {"2026-02-32", nullptr},
      {"2026-13-01", nullptr},      {"2026-00-10", nullptr},      {"2026-01-00", nullptr},
      {"2026-1-01", nullptr},       {"+999-01-05", "0999-01-05"}, {"+99-01-05", nullptr},
      {"++99-01-05", nullptr},      {"+9a9-01-05", nullptr},      {"2026-+1-05", nullptr},
  };
  for (const Row& r : rows) {
    auto day = parseStoredDate(r.text);
    if (r.real == nullptr) {
      EXPECT_FALSE(day.has_value()) << r.text;
    } else {
      ASSERT_TRUE(day.has_value()) << r.text;
      EXPECT_EQ(toIso(*day), r.real) << r.text;
      EXPECT_EQ(parseDate(r.text).has_value(), std::string(r.text) == r.real) << r.text;
    }
  }
  // A year of a minus sign and three digits lies before year 0 (the store's
  // grammar); a date a user types never has a sign.
  auto minusOne = parseStoredDate("-001-01-01");
  ASSERT_TRUE(minusOne.has_value());
  EXPECT_EQ(daysBetween(*minusOne, *parseStoredDate("0000-01-01")), 365);
  EXPECT_FALSE(parseDate("-001-01-01").has_value());
  EXPECT_FALSE(parseDate("+999-01-05").has_value());
}

TEST(Dates, WeekStartsAreConsecutiveMondaysCoveringTheRange) {
  Day from = *parseDate("2027-12-29");
  Day to = *parseDate("2029-01-01");
  auto weeks = weekStarts(from, to);
  ASSERT_FALSE(weeks.empty());
  EXPECT_EQ(toIso(weeks.front()), "2027-12-27");
  EXPECT_EQ(toIso(weeks.back()), "2029-01-01");
  for (std::size_t i = 1; i < weeks.size(); ++i) EXPECT_EQ(daysBetween(weeks[i - 1], weeks[i]), 7);
  EXPECT_EQ(static_cast<int>(weeks.size()), weeksBetween(from, to) + 1);
}

}  // namespace
