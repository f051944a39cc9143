// Tests of the exception hierarchy: one catch site sees every core error with its message.
#include "base/errors.h"

#include <string>

#include <gtest/gtest.h>

namespace tavorin {
namespace {

TEST(Errors, WhatIsTheUtf8OfTheMessage) {
    try {
        throw EStreamError(u"Fehler \u00FCber \U0001F600");
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(),
                     "Fehler \xC3\xBC"
                     "ber \xF0\x9F\x98\x80");
    }
}

TEST(Errors, EveryKindIsCaughtAsEError) {
    const auto check = [](auto&& thrower) {
        try {
            thrower();
        } catch (const EError& e) {
            EXPECT_EQ(e.Message(), u"bad");
            return;
        }
        ADD_FAILURE() << "not caught as EError";
    };
    check([] { throw EStreamError("bad"); });
    check([] { throw ECodecError("bad"); });
    check([] { throw EConvertError(u"bad"); });
}

}  // namespace
}  // namespace tavorin
