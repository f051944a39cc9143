// Tests of the outline text format: exact layout, round trips, optional comments and malformed files.
#include "clock/outlinetext.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "clock/outlines.h"

namespace tavorin {
namespace {

TEST(OutlineText, LayoutIsFourCommentedLines) {
    const TPolyPolygonRgn outline{{3, 2}, {{1, 2}, {30, -4}, {5, 6}, {7, 8}, {9, 10}}};
    // In the list lines a blank follows each number and another precedes the comment, so "3 2  //"
    // has two blanks where "2 //" has one. Five vertices give ten numbers, in x y pairs.
    EXPECT_EQ(FormatOutlineText(outline),
              "2 //Number of Polygon\r\n"
              "3 2  //Number of Vertices of Polygons\r\n"
              "5 //Total number of vertices\r\n"
              "1 2 30 -4 5 6 7 8 9 10  //Co-ordinates\r\n");
    // An empty outline still writes all four lines; an empty list leaves just the blank before the
    // comment.
    EXPECT_EQ(FormatOutlineText({}),
              "0 //Number of Polygon\r\n"
              " //Number of Vertices of Polygons\r\n"
              "0 //Total number of vertices\r\n"
              " //Co-ordinates\r\n");
}

TEST(OutlineText, RoundTripsExactly) {
    // The third outline holds a polygon of no vertices between two others, and both ends of the
    // int32 range. The lowest value is written as a subtraction because 2147483648 does not fit an
    // int.
    for (const TPolyPolygonRgn& outline :
         {DefaultOutline(301, 301), TPolyPolygonRgn{},
          TPolyPolygonRgn{{1, 0, 2}, {{-2147483647 - 1, 2147483647}, {0, 0}, {3, 3}}}}) {
        EXPECT_EQ(ParseOutlineText(FormatOutlineText(outline)), outline);
    }
}

TEST(OutlineText, CommentsAreOptionalAndNumbersMayCrossLines) {
    const TPolyPolygonRgn expected{{2}, {{1, 2}, {3, 4}}};
    // All three texts give one polygon with the vertices (1,2) and (3,4). Words after a count are
    // skipped even without slashes, and reading ends once 2 * 2 coordinates are found.
    for (const char* text : {"1\n2\n2\n1 2 3 4", "1 anything\r\n2 more\r\n2\r\n1\r\n2\r\n3\r\n4\r\n",
                             "  +1\t// x\n\n2  \n 2\n1 2\n3 4 trailing words are never read"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseOutlineText(text), expected);
    }
}

TEST(OutlineText, MalformedFilesFailWithTheReadersError) {
    struct TCase {
        const char* Name;
        const char* Text;
    };
    // A number must end at a blank or line end, so "1//" fails although "1 //" is the written
    // form. Range errors and oversized counts raise the same exception type as text that is no
    // number.
    const TCase cases[] = {
        {"empty", ""},
        {"letters", "one //Number of Polygon\r\n"},
        {"number glued to text", "1//Number of Polygon\r\n3\r\n3\r\n0 0 1 1 2 2"},
        {"missing counts", "2\r\n3\r\n"},
        {"missing coordinates", "1\r\n3\r\n3\r\n0 0 1 1 2"},
        {"negative polygon count", "-1\r\n\r\n0\r\n"},
        {"negative vertex total", "0\r\n\r\n-5\r\n"},
        {"count beyond the text", "2000000000\r\n1 2\r\n"},
        {"total beyond the text", "1\r\n3\r\n1000000\r\n0 0 1 1 2 2"},
        {"number beyond int32", "1\r\n3\r\n3\r\n0 0 1 1 2 99999999999"},
        {"decimal point", "1\r\n3\r\n3\r\n0 0 1.5 1 2 2"},
        {"two signs in a coordinate", "1\r\n3\r\n3\r\n0 0 +-5 1 2 2"},
        {"two signs in a vertex count", "2\r\n3 +-1\r\n3\r\n0 0 1 1 2 2"},
        {"sign alone", "1\r\n3\r\n3\r\n0 0 + 1 2 2"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(ParseOutlineText(c.Text), EConvertError);
    }
}

// Counts that cannot be taken from the listed vertices would show as no shape at all: the reason is said.
TEST(OutlineText, CountsThatDoNotFitTheVerticesAreRefusedWithTheReason) {
    struct TCase {
        const char* Name;
        TPolyPolygonRgn Outline;
        const char* Error;  // nullptr: accepted
    };
    const TPoints three{{0, 0}, {5, 0}, {0, 5}};
    // Needing more vertices than are listed is refused (3 + 1 = 4 against 3), needing fewer is
    // not. The counts 3 and -2 add up to 1, which would fit, so a negative count needs its own
    // check; the message numbers polygons from 1.
    const TCase cases[] = {
        {"one polygon of 1000, three listed", {{1000}, three}, "The shape file's polygons need 1000 vertices, but it lists 3"},
        {"two polygons needing one more", {{3, 1}, three}, "The shape file's polygons need 4 vertices, but it lists 3"},
        {"a negative count", {{3, -2}, three}, "The shape file gives polygon 2 a negative vertex count (-2)"},
        {"counts that fit", {{3}, three}, nullptr},
        {"vertices to spare", {{2}, three}, nullptr},
        {"nothing at all", {}, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!c.Error) {
            EXPECT_NO_THROW(CheckOutlineCounts(c.Outline));
            continue;
        }
        // Caught by hand because the wording matters as well as the type.
        try {
            CheckOutlineCounts(c.Outline);
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), c.Error);
        }
    }
}

}  // namespace
}  // namespace tavorin
