// The outline text file: polygon count, vertex counts, vertex total and coordinates, each line with a comment.
#include "clock/outlinetext.h"

#include <charconv>
#include <cstdint>

#include "base/errors.h"

namespace tavorin {

namespace {

class TNumberReader {
  public:
    explicit TNumberReader(std::string_view text) : FText(text) {}

    // A token runs from the first non-blank character to the next blank or line break and must be a whole
    // decimal int32 with one optional sign.
    std::int32_t ReadInteger() {
        while (FAt < FText.size() && IsBlank(FText[FAt]))
            ++FAt;
        const std::size_t start = FAt;
        while (FAt < FText.size() && !IsBlank(FText[FAt]))
            ++FAt;
        std::string_view token = FText.substr(start, FAt - start);
        // from_chars takes a minus of its own: after a plus, only digits may follow.
        bool plus = !token.empty() && token.front() == '+';
        if (plus)
            token.remove_prefix(1);
        if (plus && !token.empty() && token.front() == '-')
            throw EConvertError("Invalid numeric input");
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        if (token.empty() || error != std::errc() || end != token.data() + token.size())
            throw EConvertError("Invalid numeric input");
        return value;
    }

    // Skips to the start of the next line.
    void SkipLine() {
        while (FAt < FText.size() && FText[FAt] != '\n' && FText[FAt] != '\r')
            ++FAt;
        if (FAt < FText.size() && FText[FAt] == '\r')
            ++FAt;
        if (FAt < FText.size() && FText[FAt] == '\n')
            ++FAt;
    }

    // A count of numbers still to come, checked against the text that remains (each number takes at least a
    // character and a separator) before anything is sized by it.
    std::int32_t ReadCount(std::int64_t numbersEach) {
        const std::int32_t count = ReadInteger();
        const std::int64_t room = (static_cast<std::int64_t>(FText.size() - FAt) + 1) / 2;
        if (count < 0 || count * numbersEach > room)
            throw EConvertError("Invalid numeric input");
        return count;
    }

  private:
    static bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

    std::string_view FText;
    std::size_t FAt = 0;
};

}  // namespace

std::string FormatOutlineText(const TPolyPolygonRgn& outline) {
    std::string text = std::to_string(outline.Counts.size()) + " //Number of Polygon\r\n";
    for (const std::int32_t count : outline.Counts)
        text += std::to_string(count) + ' ';
    text += " //Number of Vertices of Polygons\r\n";
    text += std::to_string(outline.Points.size()) + " //Total number of vertices\r\n";
    for (const TPoint& p : outline.Points) {
        text += std::to_string(p.X) + ' ';
        text += std::to_string(p.Y) + ' ';
    }
    text += " //Co-ordinates\r\n";
    return text;
}

TPolyPolygonRgn ParseOutlineText(std::string_view text) {
    TNumberReader reader(text);
    TPolyPolygonRgn outline;
    const std::int32_t polygons = reader.ReadCount(1);
    reader.SkipLine();
    outline.Counts.resize(polygons);
    for (std::int32_t& count : outline.Counts)
        count = reader.ReadInteger();
    reader.SkipLine();
    const std::int32_t vertices = reader.ReadCount(2);
    reader.SkipLine();
    outline.Points.resize(vertices);
    for (TPoint& p : outline.Points) {
        p.X = reader.ReadInteger();
        p.Y = reader.ReadInteger();
    }
    return outline;
}

void CheckOutlineCounts(const TPolyPolygonRgn& outline) {
    std::int64_t needed = 0;
    for (std::size_t i = 0; i < outline.Counts.size(); ++i) {
        if (outline.Counts[i] < 0)
            throw EConvertError("The shape file gives polygon " + std::to_string(i + 1) + " a negative vertex count (" +
                                std::to_string(outline.Counts[i]) + ")");
        needed += outline.Counts[i];
    }
    if (needed > static_cast<std::int64_t>(outline.Points.size()))
        throw EConvertError("The shape file's polygons need " + std::to_string(needed) + " vertices, but it lists " +
                            std::to_string(outline.Points.size()));
}

}  // namespace tavorin
