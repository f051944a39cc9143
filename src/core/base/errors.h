// Exception hierarchy of the portable core: every error carries a UTF-16 message for the user.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace tavorin {

class EError : public std::exception {
  public:
    explicit EError(std::u16string message);
    // Convenience for messages written in source code (ASCII or UTF-8).
    explicit EError(std::string_view utf8Message);

    const std::u16string& Message() const noexcept { return FMessage; }
    // UTF-8 copy of Message(), kept so what() never allocates.
    const char* what() const noexcept override { return FUtf8.c_str(); }

  private:
    std::u16string FMessage;
    std::string FUtf8;
};

// Short reads and writes, bad lengths and bad seeks of byte streams.
class EStreamError : public EError {
  public:
    using EError::EError;
};

// Picture data that a codec cannot decode or encode.
class ECodecError : public EError {
  public:
    using EError::EError;
};

// Values that cannot be converted, such as an invalid date.
class EConvertError : public EError {
  public:
    using EError::EError;
};

}  // namespace tavorin
