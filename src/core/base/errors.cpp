// Constructors of the core exceptions (they convert the message once, up front).
#include "base/errors.h"

#include <utility>

#include "base/text.h"

namespace tavorin {

EError::EError(std::u16string message) : FMessage(std::move(message)), FUtf8(Utf16ToUtf8(FMessage)) {}

EError::EError(std::string_view utf8Message) : FMessage(Utf8ToUtf16(utf8Message)), FUtf8(Utf16ToUtf8(FMessage)) {}

}  // namespace tavorin
