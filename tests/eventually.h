#pragma once

#include <QTest>

#include <gtest/gtest.h>

// ASSERT_EQ once the event loop has had up to five seconds to make it hold. QTest's QTRY_ macros
// report through QTest's own results, which a GoogleTest run never reads: they cannot fail here.
#define ASSERT_EQ_SOON(actual, expected)                                                           \
    do {                                                                                           \
        (void)QTest::qWaitFor([&] { return (actual) == (expected); }, 5000);                       \
        ASSERT_EQ(actual, expected);                                                               \
    } while (false)
