// Decimal text of 64-bit integers: strict parsing, plain and grouped formatting.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavorin {

// Optional blanks around, an optional sign, decimal digits; nothing else, and nothing outside the 64-bit range.
std::optional<std::int64_t> ParseInt64(std::u16string_view text);

std::u16string FormatInt64(std::int64_t value);

// Groups of three digits joined by the separator, such as "-1,234,567".
std::u16string FormatThousands(std::int64_t value, std::u16string_view separator);

}  // namespace tavorin
