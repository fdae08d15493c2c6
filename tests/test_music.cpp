/*
 * Checks how music text turns into notes: frequencies, the sounding and silent part of a note in
 * microseconds, and the settings left in the state. The parse tests hand a MusicState and a text
 * to parseMusic, then compare the returned notes, the state or both. The expected times follow
 * from a whole note of 240 / tempo seconds, divided by the length and split by the articulation.
 * The last test feeds generated bytes and checks ranges instead of exact values.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "machine/music.h"

namespace {

std::vector<int> frequencies(const std::vector<MusicNote>& notes) {
    std::vector<int> out;
    for (const MusicNote& n : notes) out.push_back(n.frequency);
    return out;
}

// D in octave 5 shows where the rounding happens: octave six holds a whole 4699 Hz, and half of
// it, 2349.5, rounds up to 2350. Halving the exact pitch of about 4698.6 would give 2349.
TEST(NoteFrequency, OctaveSixHalvedAndRoundedHalvesUp) {
    struct Case {
        int semitone, octave, hz;
    };
    const Case cases[] = {
        {9, 3, 880},   {9, 4, 1760}, {0, 3, 523},  {0, 6, 4186}, {11, 6, 7902},
        {0, 4, 1047},  // 1046.5
        {2, 5, 2350},  // 2349.5
        {1, 0, 69},    // 69.297
        {0, 0, 65},    // 65.406
        {12, 3, 1047}, // B# is the next octave's C
        {12, 6, 8372},
    };
    for (const Case& c : cases) EXPECT_EQ(noteFrequency(c.semitone, c.octave), c.hz) << c.semitone << " in " << c.octave;
}

TEST(ParseMusic, RisingArpeggioIsStaccatoAtTempo150) {
    MusicState s;
    const auto notes = parseMusic("MBT150L64MSO3DFA>CEGL16B", s);
    EXPECT_EQ(frequencies(notes), (std::vector<int>{587, 699, 880, 1047, 1319, 1568, 1976}));
    // At tempo 150 a whole note lasts 240 / 150 = 1.6 s, so a sixty-fourth lasts 25 ms. The
    // seventh note follows L16 and lasts 100 ms.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(notes[i].sounding.count(), 18750);  // 3/4 of 25 ms
        EXPECT_EQ(notes[i].silence.count(), 6250);
    }
    EXPECT_EQ(notes[6].sounding.count(), 75000);
    EXPECT_EQ(notes[6].silence.count(), 25000);
    for (const MusicNote& n : notes) EXPECT_TRUE(n.background);
    EXPECT_TRUE(s.background);
    EXPECT_EQ(s.tempo, 150);
    EXPECT_EQ(s.length, 16);
    EXPECT_EQ(s.octave, 4);
    EXPECT_EQ(s.articulation, Articulation::staccato);
}

TEST(ParseMusic, ChromaticRunIsLegatoWithADottedEighthRest) {
    MusicState s;
    const auto notes = parseMusic("MBT254L64MLO4C#DD#EFF#GG#AA#B>CC#DD#EFP8.<C#DD#EFC#C<BA#ED#DC#", s);
    ASSERT_EQ(notes.size(), 31u);
    const MusicNote& rest = notes[17];
    EXPECT_EQ(rest.frequency, 0);
    EXPECT_EQ(rest.sounding.count(), 0);
    EXPECT_EQ(rest.silence.count(), 177165);  // 3/16 of 240/254 s
    EXPECT_EQ(notes[0].frequency, 1109);   // C# of octave 4
    EXPECT_EQ(notes[16].frequency, 2794);  // F of octave 5
    EXPECT_EQ(notes[18].frequency, 1109);
    EXPECT_EQ(notes[30].frequency, 554);   // C# of octave 3
    for (size_t i = 0; i < notes.size(); ++i) {
        if (i == 17) continue;
        // 240 / 254 / 64 s is 14763.78 microseconds, rounded to the nearest whole one.
        EXPECT_EQ(notes[i].sounding.count(), 14764) << i;
        EXPECT_EQ(notes[i].silence.count(), 0) << i;
    }
    EXPECT_EQ(s.articulation, Articulation::legato);
    EXPECT_EQ(s.octave, 3);
}

TEST(ParseMusic, NormalArticulationSoundsSevenEighths) {
    MusicState s;
    const auto notes = parseMusic("t254 l64 o3 c o4 a", s);
    EXPECT_EQ(frequencies(notes), (std::vector<int>{523, 1760}));
    // Seven eighths of 14763.78 are 12918.3. The silence is the remainder of the rounded 14764, so
    // the two parts add up to the whole note; an eighth rounded by itself would be 1845, not 1846.
    EXPECT_EQ(notes[0].sounding.count(), 12918);
    EXPECT_EQ(notes[0].silence.count(), 14764 - 12918);
    EXPECT_FALSE(notes[0].background);
}

TEST(ParseMusic, StateCarriesFromTextToText) {
    MusicState s;
    // This text holds settings only; they reach the next call through s alone.
    parseMusic("T60 L2 O2 MS", s);
    const auto notes = parseMusic("A", s);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].frequency, 440);
    EXPECT_EQ(notes[0].sounding.count(), 1500000);  // 3/4 of a half note of 4 s
    EXPECT_EQ(notes[0].silence.count(), 500000);
}

TEST(ParseMusic, LowerCaseAndBlanksMeanTheSame) {
    MusicState a, b;
    const auto spaced = parseMusic(" t 254\tl64 o 3 c #. p 8 . o4 a ", a);
    const auto tight = parseMusic("T254L64O3C#.P8.O4A", b);
    ASSERT_EQ(spaced.size(), tight.size());
    for (size_t i = 0; i < tight.size(); ++i) {
        EXPECT_EQ(spaced[i].frequency, tight[i].frequency);
        EXPECT_EQ(spaced[i].sounding.count(), tight[i].sounding.count());
        EXPECT_EQ(spaced[i].silence.count(), tight[i].silence.count());
    }
}

TEST(ParseMusic, DotMakesNotesAndRestsHalfAsLongAgain) {
    MusicState s;
    const auto notes = parseMusic("T120 L4 ML C C. P4 P4.", s);
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].sounding.count(), 500000);
    EXPECT_EQ(notes[1].sounding.count(), 750000);
    EXPECT_EQ(notes[2].silence.count(), 500000);
    EXPECT_EQ(notes[3].silence.count(), 750000);
}

TEST(ParseMusic, NumbersOutOfRangeClamp) {
    struct Case {
        const char* text;
        int tempo, length, octave;
    };
    // A case starts from tempo 120, length 4 and octave 4. The twenty-digit tempo does not fit 64
    // bits and still has to end at 255 instead of wrapping.
    const Case cases[] = {
        {"O9", 120, 4, 6},      {"O0<<", 120, 4, 0},  {">>>>>>>>", 120, 4, 6}, {"L0", 120, 1, 4},
        {"L99", 120, 64, 4},    {"T10", 32, 4, 4},    {"T999", 255, 4, 4},
        {"T99999999999999999999", 255, 4, 4},
        {"O L T", 120, 4, 4},  // a command without its number changes nothing
    };
    for (const Case& c : cases) {
        MusicState s;
        parseMusic(c.text, s);
        EXPECT_EQ(s.tempo, c.tempo) << c.text;
        EXPECT_EQ(s.length, c.length) << c.text;
        EXPECT_EQ(s.octave, c.octave) << c.text;
    }
    MusicState s;
    // P clamps its own number as L does: 0 becomes 1 and 200 becomes 64, and 2 s / 64 is 31.25 ms.
    const auto rests = parseMusic("P0 P200", s);
    ASSERT_EQ(rests.size(), 2u);
    EXPECT_EQ(rests[0].silence.count(), 2000000);  // a whole note at tempo 120
    EXPECT_EQ(rests[1].silence.count(), 31250);    // a sixty-fourth
}

TEST(ParseMusic, UnknownCharactersAndCommandsAreSkipped) {
    MusicState s;
    // The F of MF belongs to the command and is not played, so C is the one note.
    const auto notes = parseMusic("XYZ!?1234 MF MN C H", s);
    EXPECT_EQ(frequencies(notes), (std::vector<int>{1047}));
    EXPECT_FALSE(s.background);
    EXPECT_EQ(s.articulation, Articulation::normal);
}

TEST(ParseMusic, AnyBytesGiveNotesOfSaneLengthsAndStateInRange) {
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::string alphabet = "ABCDEFGPOLTMBSN<>#.0123456789 abcdefg";
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (int i = 0; i < 24; ++i) {
            const int b = byte(gen);
            // About half of the bytes become characters of the alphabet, which makes real commands
            // frequent; the others stay as 128 to 255, negative where char is signed.
            text += b < 128 ? alphabet[static_cast<size_t>(b) % alphabet.size()] : static_cast<char>(b);
        }
        MusicState s;
        for (const MusicNote& n : parseMusic(text, s)) {
            EXPECT_GE(n.sounding.count(), 0) << text;
            EXPECT_GE(n.silence.count(), 0) << text;
            EXPECT_GT(n.sounding.count() + n.silence.count(), 0) << text;
            // 240 / 32 = 7.5 s, and the dot makes it 11.25 s.
            EXPECT_LE(n.sounding.count() + n.silence.count(), 11250000) << text;  // a dotted whole note at tempo 32
        }
        EXPECT_TRUE(s.tempo >= 32 && s.tempo <= 255) << text;
        EXPECT_TRUE(s.length >= 1 && s.length <= 64) << text;
        EXPECT_TRUE(s.octave >= 0 && s.octave <= 6) << text;
    }
}

}  // namespace
