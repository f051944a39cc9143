// Arithmetic and texts of the main clock window: snapping to screen edges, the layout of its controls, the
// rainbow's step and the error report's mail link.
#pragma once

#include <string>
#include <string_view>

namespace tavorin {

constexpr int kSnapDistance = 8;

// One axis of a window being dragged: an edge within the snap distance of the area's edge jumps onto it, the
// near edge first.
int SnapToEdges(int position, int size, int areaStart, int areaEnd, int distance = kSnapDistance);

// The rainbow's next phase (one step back, wrapping) and level (one step on every third phase, wrapping).
void StepRainbow(int& phase, int& level);

// "mailto:" link to the address with the subject and body percent-encoded (UTF-8), so that no text in them can
// add fields or change the recipient.
std::u16string MailLink(std::u16string_view address, std::u16string_view subject, std::u16string_view body);
// The error handler's question for the application's title.
std::u16string ErrorReportQuestion(std::u16string_view title);

}  // namespace tavorin
