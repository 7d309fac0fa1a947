#include "framework/core/IdentifierHash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// These values are keys inside players' save files. If this test fails, the hash changed and every saved
// score would become unreachable: restore the function, never the expectations.
TEST(IdentifierHash, IsPinnedToItsDefinition) {
    struct Case {
        std::string text;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"", -2128831035},            // 0x811c9dc5, the FNV offset basis
        {"a", -468965076},            // 0xe40c292c
        {"foobar", -1080231576},      // 0xbf9cf968
        {"LEVEL", 2129446653},        // 0x7eecc6fd
        {"SCORE", 1971559925},        // 0x75839df5
        {"PERMISSION", -2003636286},  // 0x8892efc2
        {"\xc3\xa9", 513665217},      // "é" in UTF-8, hashed byte by byte
    };
    for (const Case& c : cases) EXPECT_EQ(TarvelFramework::IdentifierHash(c.text), c.expected) << '"' << c.text << '"';
}

TEST(IdentifierHash, TellsCloseIdentifiersApart) {
    using TarvelFramework::IdentifierHash;
    EXPECT_NE(IdentifierHash("SCORE"), IdentifierHash("score"));
    EXPECT_NE(IdentifierHash("LEVEL"), IdentifierHash("LEVEL "));
    EXPECT_NE(IdentifierHash(std::string("A\0B", 3)), IdentifierHash("A"));
}

}  // namespace
