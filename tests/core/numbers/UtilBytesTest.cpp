/*
 * Checks that UtilBytes joins two halves into one wider integer and splits it again.
 */
#include <gtest/gtest.h>

#include "core/numbers/UtilBytes.h"

using Zendra::UtilBytes;

TEST(UtilBytesTest, PacksAndUnpacksWithoutSignExtendingLowParts) {
    // The low half must be masked: its -1 is the bits FFFF, and extending the sign would fill the
    // high half and give -1.
    EXPECT_EQ(UtilBytes::MakeLong(-1, 0), 65535);
    EXPECT_EQ(UtilBytes::MakeLong(0, -1), -65536);
    EXPECT_EQ(UtilBytes::MakeLong(-1, -1), -1);
    EXPECT_EQ(UtilBytes::MakeLong(0x1234, 0x7FFF), 0x7FFF1234);
    EXPECT_EQ(UtilBytes::HiWord(-65536), -1);
    EXPECT_EQ(UtilBytes::LoWord(-65536), 0);
    EXPECT_EQ(UtilBytes::LoWord(0x0001FFFF), -1);
    EXPECT_EQ(UtilBytes::HiWord(0x7FFF1234), 0x7FFF);

    EXPECT_EQ(UtilBytes::MakeWord(255, 1), 511);
    EXPECT_EQ(UtilBytes::MakeWord(255, 255), -1);
    EXPECT_EQ(UtilBytes::HiByte(511), 1);
    EXPECT_EQ(UtilBytes::LoByte(511), 255);
    EXPECT_EQ(UtilBytes::HiByte(-1), 255);
    EXPECT_EQ(UtilBytes::LoByte(-256), 0);
}
