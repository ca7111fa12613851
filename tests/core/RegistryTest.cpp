/*
 * Exercises a settings map that holds every value as text, parses it when a number is asked for,
 * and saves to and loads from a length-prefixed binary file. The file tests write exact bytes into
 * a ScratchFolder, call Load or Save, and compare both the returned flag and what is left in the
 * map or on disk. Load replaces the map's contents, while a failed Save must leave the previous
 * file untouched.
 */
#include "quellax/core/Registry.h"
#include "support/CaptureMonitor.h"
#include "support/ScratchFolder.h"
#include <gtest/gtest.h>
#include <string>
#if !defined(QUELLAX_WIN32)
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

struct ParseCase {
    const char* text;
    s32 value;
};

// A character that is no digit of the base still shifts the total and adds nothing: "12ab" goes
// 12, 120, 1200, and "0xg1" goes 0, 0, 1. Overflow wraps at 32 bits, so 4294967297, which is 2^32
// + 1, reads as 1.
TEST(Registry, GetIntReadsTheStoredTextDigitByDigit) {
    const ParseCase cases[] = {
        {"0x1F", 31}, {"#ff", 255}, {"-42", -42}, {"  42", 42}, {"  -5", 5}, {"0X10", 10},
        {"12ab", 1200}, {"", 0},    {"0x", 0},    {"#", 0},     {"0xg1", 1}, {"4294967297", 1},
    };
    CRegistry registry;
    for (const ParseCase& c : cases) {
        registry.SetString("k", c.text);
        EXPECT_EQ(c.value, registry.GetInt("k")) << '"' << c.text << '"';
    }
    EXPECT_EQ(0, registry.GetInt("missing"));
    EXPECT_EQ(0.0f, registry.GetFloat("missing"));
    // The 0x prefix overrides the base 10 passed in. Eighteen F digits push the upper bits out and
    // leave 0xFFFFFFFF, which is -1.
    EXPECT_EQ(-1, CRegistry::ParseInt("0xFFFFFFFFFFFFFFFFFF", 10)); // wraps
}

TEST(Registry, ValuesAreTextOnTheWayInAndOut) {
    CRegistry registry;
    registry.SetInt("k", 5);
    EXPECT_EQ("5", registry.entries["k"]);
    EXPECT_EQ(5.0f, registry.GetFloat("k"));
    registry.SetInt("k", -7);
    EXPECT_EQ("-7", registry["k"]);
    // The comparison is exact, so the stored text must carry enough digits to give back the same
    // f32, even for 0.1f, which binary cannot hold exactly.
    for (f32 value : {0.5f, 0.1f, -3.25f, 1e30f, 20.0f}) {
        registry.SetFloat("f", value);
        EXPECT_EQ(value, registry.GetFloat("f")) << registry["f"];
    }
    // Reading through operator[] inserts a missing key with empty text.
    EXPECT_EQ("", registry["inserted"]);
    EXPECT_EQ(1u, registry.entries.count("inserted"));
}

// Little-endian count, then key length, key, value length and value for each entry: 4 + 2 * (4 + 1
// + 4 + 1) = 24 bytes. The explicit size keeps the zero bytes from ending the string, and the
// split literals keep "a" and "b" from being read as further hex digits of the escape.
const std::string kGolden("\x02\x00\x00\x00"
                          "\x01\x00\x00\x00" "a" "\x01\x00\x00\x00" "1"
                          "\x01\x00\x00\x00" "b" "\x01\x00\x00\x00" "2",
                          24);

TEST(RegistryFile, SavesInKeyOrderAndLoadsBack) {
    ScratchFolder folder("registry_file");
    CRegistry registry;
    registry.SetInt("b", 2);
    registry.SetInt("a", 1);
    ASSERT_TRUE(registry.Save(folder.Path("config.var").c_str()));
    EXPECT_EQ(kGolden, folder.ReadFile("config.var"));
    EXPECT_FALSE(folder.Exists("config.var.tmp"));

    CRegistry loaded;
    loaded.SetInt("old", 1);
    ASSERT_TRUE(loaded.Load(folder.Path("config.var").c_str()));
    EXPECT_EQ(registry.entries, loaded.entries);
}

// Even a missing file clears the map. A count of zero, or of 0xFFFFFFFF, is accepted as a file
// without entries.
TEST(RegistryFile, LoadEmptiesTheMapFirst) {
    ScratchFolder folder("registry_load");
    folder.WriteFile("zero", std::string(4, '\0'));
    folder.WriteFile("negative", "\xff\xff\xff\xff");
    folder.WriteFile("twice", std::string("\x02\x00\x00\x00"
                                          "\x01\x00\x00\x00" "k" "\x01\x00\x00\x00" "1"
                                          "\x01\x00\x00\x00" "k" "\x00\x00\x00\x00",
                                          23));
    CRegistry registry;
    registry.SetInt("old", 1);
    EXPECT_FALSE(registry.Load(folder.Path("missing").c_str()));
    EXPECT_TRUE(registry.entries.empty());
    registry.SetInt("old", 1);
    EXPECT_TRUE(registry.Load(folder.Path("zero").c_str()));
    EXPECT_TRUE(registry.entries.empty());
    EXPECT_TRUE(registry.Load(folder.Path("negative").c_str()));
    EXPECT_TRUE(registry.entries.empty());
    EXPECT_TRUE(registry.Load(folder.Path("twice").c_str()));
    EXPECT_EQ((CRegistry::EntryMap{{"k", ""}}), registry.entries); // the later value wins
}

struct DamagedFile {
    const char* what;
    std::string bytes;
    // Entries read completely before the damage stay in the map although Load returns false.
    CRegistry::EntryMap kept;
};

TEST(RegistryFile, DamagedFilesFailPromptly) {
    const DamagedFile cases[] = {
        {"empty file", "", {}},
        {"cut count", std::string("\x01\x00", 2), {}},
        {"count without entries", std::string("\xff\xff\xff\x7f", 4), {}},
        {"key length near 4 GiB", std::string("\x01\x00\x00\x00\xf0\xff\xff\xff" "abc", 11), {}},
        {"value length one past the end",
         std::string("\x01\x00\x00\x00\x01\x00\x00\x00" "k" "\x02\x00\x00\x00" "v", 14), {}},
        {"second entry cut",
         std::string("\x02\x00\x00\x00\x01\x00\x00\x00" "k" "\x01\x00\x00\x00" "v" "\x05\x00", 16), {{"k", "v"}}},
        {"huge count after one entry",
         std::string("\xff\xff\xff\x7f\x01\x00\x00\x00" "k" "\x01\x00\x00\x00" "v", 14), {{"k", "v"}}},
    };
    for (const DamagedFile& c : cases) {
        ScratchFolder folder("registry_damaged");
        folder.WriteFile("config.var", c.bytes);
        CaptureMonitor monitor;
        CRegistry registry;
        EXPECT_FALSE(registry.Load(folder.Path("config.var").c_str())) << c.what;
        EXPECT_EQ(c.kept, registry.entries) << c.what;
        EXPECT_FALSE(monitor.Texts().empty()) << c.what;
    }
}

TEST(RegistryFile, ASaveThatCannotCompleteKeepsTheOldFile) {
    ScratchFolder folder("registry_save_fails");
    folder.WriteFile("config.var", kGolden);
    // A folder occupying the temporary name makes Save fail before it can replace the old file.
    folder.MakeFolder("config.var.tmp"); // the new file cannot be made
    CRegistry registry;
    registry.SetInt("Volume", 100);
    CaptureMonitor monitor;
    EXPECT_FALSE(registry.Save(folder.Path("config.var").c_str()));
    EXPECT_EQ(kGolden, folder.ReadFile("config.var"));
    EXPECT_EQ(1u, monitor.Texts().size());
    EXPECT_FALSE(registry.Save(folder.Path("no folder\\config.var").c_str()));
}

#if !defined(QUELLAX_WIN32)
TEST(RegistryFile, AWriteThatFallsShortKeepsTheOldFile) {
    ScratchFolder folder("registry_short_write");
    folder.WriteFile("config.var", kGolden);
    CRegistry registry;
    for (int i = 0; i < 100; ++i) registry.SetInt("Key." + std::to_string(i), i);

    // Files may grow to 64 bytes only: the new settings file is cut short.
    rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered, so the old one can be restored below.
    small.rlim_cur = 64;
    // SIGXFSZ would by default end the process; ignored, it lets the oversized write fail with an
    // error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
    bool saved = registry.Save(folder.Path("config.var").c_str());
    // The limit holds for the whole process, so it is lifted before any expectation runs.
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_FALSE(saved);
    EXPECT_EQ(kGolden, folder.ReadFile("config.var"));
    EXPECT_FALSE(folder.Exists("config.var.tmp"));
}
#endif

} // namespace
