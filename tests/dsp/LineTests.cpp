#include "dsp/Line.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (Line, NearestPrimeRoundsThenPrefersTheCloserPrimeAndTheLowerOnATie)
{
    const std::pair<double, int> cases[] = {
        { 38.4, 37 },   { 1574.4, 1571 }, { 2117.4, 2113 }, { 3827.5, 3823 }, { 1411.2, 1409 },
        { 9.0, 7 },     { 25.6, 23 },     { 2.0, 2 },       { 7.0, 7 },       { 37.2, 37 },
        { 1.5, 2 },     { 4.0, 3 },       { 1009.0, 1009 },
    };
    for (const auto& [x, prime] : cases)
        EXPECT_EQ (Line::getNearestPrime (x), prime) << x;
}

TEST (Line, ReadAtClampsItsDistanceToTheLine)
{
    Line line;
    line.setSize (5);
    for (int i = 1; i <= 7; ++i)
        line.write (i);

    EXPECT_EQ (line.readAt (1), 7.0);
    EXPECT_EQ (line.readAt (0), 7.0);
    EXPECT_EQ (line.readAt (-3), 7.0);
    EXPECT_EQ (line.readAt (2), 6.0);
    EXPECT_EQ (line.readAt (5), 3.0); // the oldest, about to be overwritten
    EXPECT_EQ (line.readAt (9), 3.0);
}

// The samples 80, 70, 60 ... were written 1, 2, 3 ... writes ago; the line
// holds nothing nearer than the newest, and nothing further than size - 1
// (the slot about to be overwritten is the oldest, never blended with).
TEST (Line, ReadInterpolatedBlendsNeighboursAndClampsToTheLine)
{
    Line line;
    line.setSize (8);
    for (int i = 1; i <= 8; ++i)
        line.write (10.0 * i);

    const std::pair<double, double> cases[] = {
        { 0.0, 80.0 },  { 0.25, 80.0 }, { 0.5, 80.0 }, { 0.999, 80.0 }, // nearer than the newest: the newest
        { 1.0, 80.0 },  { 1.25, 77.5 }, { 1.5, 75.0 }, { 2.0, 70.0 },
        { 7.0, 20.0 },  { 7.5, 20.0 },  { 100.0, 20.0 }, { -2.0, 80.0 },
        // Positions no modulation should produce still read inside the buffer.
        { std::nan (""), 80.0 }, { HUGE_VAL, 20.0 }, { -HUGE_VAL, 80.0 }, { 1e300, 20.0 },
    };
    for (const auto& [distance, expected] : cases)
        EXPECT_DOUBLE_EQ (line.readInterpolated (distance), expected) << "distance " << distance;
}

// What a modulated read at distance 0 used to find: the oldest sample, two
// seconds back in a long line, not the newest.
TEST (Line, ReadInterpolatedNeverReachesTheFarEndFromNearby)
{
    Line line;
    line.setSize (96000);
    line.write (0.5);
    for (int i = 1; i < 96000; ++i)
        line.write (0.0);

    for (const double distance : { 0.0, 0.3, 1.0 })
        EXPECT_EQ (line.readInterpolated (distance), 0.0) << "distance " << distance;
}

TEST (Line, ReadsSilenceAfterClearAndAFreshSize)
{
    Line line;
    line.setSize (16);
    for (int i = 0; i < 20; ++i)
        line.write (1.0);
    line.lowpassState = 0.4;

    line.clear();
    EXPECT_EQ (line.writeIndex, 0);
    EXPECT_EQ (line.lowpassState, 0.0);
    for (int d = 1; d <= 16; ++d)
        EXPECT_EQ (line.readAt (d), 0.0);

    line.write (2.0);
    line.setSize (4);
    EXPECT_EQ (line.size, 4);
    EXPECT_EQ (line.readAt (1), 0.0);
    line.release();
    EXPECT_EQ (line.size, 4);
}
