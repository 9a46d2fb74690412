/*
 * Checks a queue of UTF-16 units that is built from string segments and read one unit at a time.
 * The cases join queues at either end, push single units in front of the unread text, copy, clear
 * and count line feeds while reading. Most of them compare what drain() reads back with the
 * expected text, so order and completeness are checked together. The rest look at length and
 * position between single steps.
 */
#include <gtest/gtest.h>

#include <functional>

#include "html/parser/SegmentedInput.h"
#include "TokenizerTestFixture.h"

using namespace tokenizertest;

namespace {

SegmentedInput input(const char* text)
{
    return SegmentedInput(String(text));
}

// Reads everything left, counting lines into |lines|.
std::string drain(SegmentedInput& in, int* lines = nullptr)
{
    std::string out;
    int ignored = 0;
    while (!in.isEmpty()) {
        // The cast keeps only the low byte of each unit, so drain() suits ASCII text; the
        // surrogate test reads its units directly.
        out += static_cast<char>(*in);
        in.advance(lines ? *lines : ignored);
    }
    return out;
}

class SegmentedInputTest : public TokenizerTest {};

TEST_F(SegmentedInputTest, AppendAndPrependKeepOrder)
{
    struct Case {
        const char* name;
        std::function<SegmentedInput()> build;
        const char* expected;
    };
    // In the last case source and target are the same queue, so append must not chase the segments
    // it is adding: "ab" gives "abab" and then stops.
    const std::vector<Case> cases = {
        { "append empty changes nothing", [] { SegmentedInput in = input("ab"); in.append(SegmentedInput()); return in; }, "ab" },
        { "append to empty", [] { SegmentedInput in; in.append(input("xy")); return in; }, "xy" },
        { "append two", [] { SegmentedInput in = input("a"); in.append(input("b")); in.append(input("c")); return in; }, "abc" },
        { "prepend two before two",
          [] {
              SegmentedInput in = input("3");
              in.append(input("4"));
              SegmentedInput front = input("1");
              front.append(input("2"));
              // |front| holds two segments, "1" and "2". Prepending must keep their order, giving
              // 1234 and not 2134.
              in.prepend(front);
              return in;
          },
          "1234" },
        { "prepend to empty", [] { SegmentedInput in; in.prepend(input("p")); return in; }, "p" },
        { "append to itself", [] { SegmentedInput in = input("ab"); in.append(in); return in; }, "abab" },
    };
    for (const Case& c : cases) {
        SegmentedInput in = c.build();
        EXPECT_EQ(drain(in), c.expected) << c.name;
    }
}

TEST_F(SegmentedInputTest, PushedCharactersComeFirst)
{
    SegmentedInput in = input("ab");
    // A pushed unit goes before the unread text and counts in the length: 1 + 2 = 3. Once it is
    // read, the segment continues at its first unit.
    in.push('x');
    EXPECT_TRUE(in.hasPushedCharacter());
    EXPECT_EQ(*in, 'x');
    EXPECT_EQ(in.length(), 3);
    in.advance();
    EXPECT_EQ(*in, 'a');
    EXPECT_FALSE(in.hasPushedCharacter());

    SegmentedInput pair = input("z");
    // Two pushed units come back in the order they were pushed, not last in first out, so a
    // surrogate pair stays intact. Length counts units: 2 pushed + 1 = 3.
    pair.push(0xD83D);
    pair.push(0xDE00);
    EXPECT_EQ(pair.length(), 3);
    EXPECT_EQ(*pair, 0xD83D);
    pair.advance();
    EXPECT_EQ(*pair, 0xDE00);
    pair.advance();
    EXPECT_EQ(*pair, 'z');

    // A pushed unit alone makes the queue non-empty, even without a segment behind it.
    SegmentedInput empty;
    empty.push('q');
    EXPECT_FALSE(empty.isEmpty());
    EXPECT_EQ(drain(empty), "q");
}

TEST_F(SegmentedInputTest, CopyReadsItsOwnPushedCharacter)
{
    auto original = std::make_unique<SegmentedInput>(input("b"));
    original->push('a');
    SegmentedInput copy(*original);
    // Destroying the original before reading shows that the copy does not refer to the pushed
    // character stored inside it.
    original.reset();
    EXPECT_EQ(drain(copy), "ab");
}

TEST_F(SegmentedInputTest, CountsLineFeedsOnly)
{
    struct Case {
        const char* text;
        bool stopCounting;
        bool pushedLineFeed;
        int lines;
    };
    // |lines| covers |text| alone. The first text has two line feeds, one of them after a carriage
    // return; the lone carriage return adds nothing. A pushed line feed is not counted either.
    const Case cases[] = {
        { "a\nb\r\nc\rd", false, false, 2 },
        { "a\nb\r\nc\rd", true, false, 0 },
        { "\n", false, false, 1 },
        { "x", false, true, 0 },
    };
    for (const Case& c : cases) {
        SegmentedInput in = input(c.text);
        in.append(input("\n"));
        if (c.stopCounting)
            in.stopCountingLines();
        if (c.pushedLineFeed)
            in.push('\n');
        int lines = 0;
        drain(in, &lines);
        // The appended "\n" segment adds one line unless counting was stopped, which covers later
        // segments too. For "x" with a pushed line feed that makes 0 + 1 = 1.
        EXPECT_EQ(lines, c.lines + (c.stopCounting ? 0 : 1)) << c.text;
    }
}

TEST_F(SegmentedInputTest, QueueWrapsAndGrows)
{
    // Appending 20 one-unit segments grows the ring past 16; prepends move its start backwards
    // around the end of the buffer.
    SegmentedInput in = input("A");
    std::string expected = "A";
    for (int i = 0; i < 20; ++i) {
        const char text[2] = { static_cast<char>('a' + i), 0 };
        in.append(input(text));
        expected += text;
    }
    EXPECT_EQ(in.length(), 21);
    std::string read;
    // Reads "Aabcd", which uses up the first five segments and moves the start of the queue
    // forward.
    for (int i = 0; i < 5; ++i) {
        read += static_cast<char>(*in);
        in.advance();
    }
    // The end wraps round the ring, then the prepends fill it up and make it grow again.
    in.append(input("x"));
    in.append(input("y"));
    in.append(input("z"));
    SegmentedInput front = input("1");
    front.append(input("2"));
    front.append(input("3"));
    in.prepend(front);
    read += drain(in);
    // Prepended text lands at the read position, not at the original start: "Aabcd", then "123",
    // then the unread "e" to "t", then "xyz".
    EXPECT_EQ(read, expected.substr(0, 5) + "123" + expected.substr(5) + "xyz");
}

TEST_F(SegmentedInputTest, PositionInSegment)
{
    SegmentedInput in = input("abc");
    in.advance();
    EXPECT_EQ(in.positionInSegment(), 1);
    in.clear();
    EXPECT_TRUE(in.isEmpty());
    // With no current segment the position is -1, which keeps it apart from 0, the start of a
    // segment.
    EXPECT_EQ(in.positionInSegment(), -1);
    EXPECT_EQ(in.length(), 0);
}

}  // namespace
