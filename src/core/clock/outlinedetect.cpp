// Finding a window outline in a picture's transparency: labelled opaque areas traced by an 8-neighbour walk.
#include "clock/outlinedetect.h"

#include <vector>

namespace tavorin {

namespace {

// Directions clockwise as the window shows them: left, up-left, up, up-right, right, down-right, down, down-left.
constexpr int kStepX[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int kStepY[8] = {0, -1, -1, -1, 0, 1, 1, 1};

struct TLabels {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<std::int32_t> Of;         // 0 outside, else the label of the pixel
    std::vector<std::size_t> FirstPixel;  // per label (index label - 1), in row order
    std::vector<std::size_t> Area;        // pixels per label

    std::int32_t At(std::int64_t x, std::int64_t y) const {
        if (x < 0 || y < 0 || x >= Width || y >= Height)
            return 0;
        return Of[static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)];
    }
};

TLabels LabelAreas(const TRGBAMap& map, int threshold) {
    TLabels labels;
    labels.Width = map.Width();
    labels.Height = map.Height();
    const std::size_t count = static_cast<std::size_t>(labels.Width) * static_cast<std::size_t>(labels.Height);
    // -1 marks inside pixels not labelled yet.
    labels.Of.assign(count, 0);
    for (std::int32_t y = 0; y < labels.Height; ++y)
        for (std::int32_t x = 0; x < labels.Width; ++x)
            if (map.Alpha(x, y) > threshold)
                labels.Of[static_cast<std::size_t>(y) * labels.Width + x] = -1;
    std::vector<std::size_t> queue;
    for (std::size_t start = 0; start < count; ++start) {
        if (labels.Of[start] != -1)
            continue;
        const auto label = static_cast<std::int32_t>(labels.FirstPixel.size() + 1);
        labels.FirstPixel.push_back(start);
        labels.Of[start] = label;
        queue.clear();
        queue.push_back(start);
        // Breadth first; neighbours tried below, above, right, left.
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const std::size_t at = queue[head];
            const std::int64_t x = static_cast<std::int64_t>(at % labels.Width);
            const std::int64_t y = static_cast<std::int64_t>(at / labels.Width);
            const std::int64_t nx[4] = {x, x, x + 1, x - 1};
            const std::int64_t ny[4] = {y + 1, y - 1, y, y};
            for (int k = 0; k < 4; ++k) {
                if (nx[k] < 0 || ny[k] < 0 || nx[k] >= labels.Width || ny[k] >= labels.Height)
                    continue;
                const std::size_t next =
                    static_cast<std::size_t>(ny[k]) * labels.Width + static_cast<std::size_t>(nx[k]);
                if (labels.Of[next] == -1) {
                    labels.Of[next] = label;
                    queue.push_back(next);
                }
            }
        }
        labels.Area.push_back(queue.size());
    }
    return labels;
}

// Appends the boundary of one label to the vertices and returns how many it appended.
std::size_t Trace(const TLabels& labels, std::int32_t label, TPoints& vertices, std::size_t growStep) {
    const std::size_t first = labels.FirstPixel[label - 1];
    const std::int64_t startX = static_cast<std::int64_t>(first % labels.Width);
    const std::int64_t startY = static_cast<std::int64_t>(first / labels.Width);
    std::int64_t x = startX, y = startY;
    int direction = 0;
    std::size_t traced = 0;
    // Every (pixel, direction) state occurs at most once before the walk repeats, which bounds a walk that for
    // some shape would never come back to its start.
    const std::size_t limit = labels.Area[label - 1] * 8 + 1;
    do {
        if (vertices.size() == vertices.capacity())
            vertices.reserve(vertices.size() + growStep);
        vertices.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
        ++traced;
        for (int k = 0; k < 8; ++k) {
            const int d = (direction + k) % 8;
            if (labels.At(x + kStepX[d], y + kStepY[d]) == label) {
                x += kStepX[d];
                y += kStepY[d];
                direction = (d + 5) % 8;
                break;
            }
        }
    } while ((x != startX || y != startY) && traced < limit);
    return traced;
}

}  // namespace

TPolyPolygonRgn DetectOutline(const TRGBAMap& map, int threshold) {
    const TLabels labels = LabelAreas(map, threshold);
    const std::size_t growStep = 2 * (static_cast<std::size_t>(labels.Width) + labels.Height) + 1024;
    TPolyPolygonRgn outline;
    for (std::size_t label = 1; label <= labels.FirstPixel.size(); ++label) {
        const std::size_t before = outline.Points.size();
        const std::size_t traced = Trace(labels, static_cast<std::int32_t>(label), outline.Points, growStep);
        if (traced < 3)
            outline.Points.resize(before);
        else
            outline.Counts.push_back(static_cast<std::int32_t>(traced));
    }
    return outline;
}

void DetectOutline(const TGraphic& graphic, int threshold, TPolyPolygonRgn& outline) {
    TRGBAMap map;
    map.LoadFromGraphic(graphic);
    outline = DetectOutline(map, threshold);
}

}  // namespace tavorin
