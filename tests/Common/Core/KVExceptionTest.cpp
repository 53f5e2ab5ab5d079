/*
 * Checks which message and code the exception classes report, which handlers catch them and what
 * an assertion keeps of its throw site. The text comes from GetMessage and the number from
 * GetErrorCode, while what() answers a different string. The printer exception is a
 * std::logic_error outside the KVException tree, so a handler for that base misses it.
 */
#include "Common/Core/KVException.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(KVException, WhatNeverGivesTheMessage) {
    KVException e("Corrupted file", 7);
    EXPECT_EQ("Corrupted file", e.GetMessage());
    EXPECT_EQ(7, e.GetErrorCode());
    EXPECT_STRNE("Corrupted file", e.what());
}

TEST(KVException, SubclassMessagesAndCodes) {
    struct Case {
        // Holding the base by value slices each subclass object, so the message and code checked
        // are those kept in the base part.
        KVException e;
        std::string message;
        int code;
    };
    const Case cases[] = {
        {KVFileException(2), "File error", 2},
        {KVFileException(std::string("No room")), "No room", 0},
        {KVDiskFullException(0), "File error", 0},
        {KVFileVersionException(), "File version error", 0},
        {KVFileVersionException(5), "File error", 5},
        {KVUnimplementedException("not yet"), "not yet", 0},
        {KVAssert(12, "Common/KVThing.cpp"), "Assertion failed", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.message, c.e.GetMessage());
        EXPECT_EQ(c.code, c.e.GetErrorCode());
    }
}

TEST(KVException, PathNotFoundIsCaughtAsFileAndAsBase) {
    bool caughtAsFile = false;
    try {
        throw KVPathNotFoundException(2);
    } catch (const KVFileException& e) {
        caughtAsFile = (e.GetErrorCode() == 2);
    }
    EXPECT_TRUE(caughtAsFile);
    EXPECT_THROW(throw KVPathNotFoundException("gone"), KVException);
}

TEST(KVException, AssertKeepsItsThrowSite) {
    static const char* const kFile = "Common/Streams/KVFileStream.cpp";
    KVAssert a(20, kFile);
    // This compares the pointers, not the characters: the assertion hands back the very pointer it
    // was given.
    EXPECT_EQ(kFile, a.GetFile());
    EXPECT_EQ(20, a.GetLine());
    try {
        KV_ASSERT(1 + 1 == 3);
        FAIL() << "KV_ASSERT did not throw";
    } catch (const KVAssert& e) {
        // The directory part of __FILE__ depends on how the compiler is called, so just the file's
        // own name is looked for.
        EXPECT_NE(nullptr, std::strstr(e.GetFile(), "KVExceptionTest.cpp"));
        EXPECT_GT(e.GetLine(), 0);
    }
}

TEST(KVException, NoDefaultPrinterStandsOutsideTheTree) {
    KVNoDefaultPrinterException e;
    EXPECT_STREQ("Missing default printer.", e.what());
    bool caughtAsKV = false;
    bool caughtAsLogic = false;
    try {
        try {
            throw KVNoDefaultPrinterException();
        } catch (const KVException&) {
            caughtAsKV = true;
        }
    } catch (const std::logic_error&) {
        caughtAsLogic = true;
    }
    EXPECT_FALSE(caughtAsKV);
    EXPECT_TRUE(caughtAsLogic);
}
