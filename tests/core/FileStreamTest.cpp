/*
 * Exercises file streams, the wildcard search and the replacing save on real files, mostly in
 * scratch folders. Streams are opened by a mode number, either in the constructor or by Open, and
 * hold one file until Close. The search adds full paths to the caller's list, and the save goes
 * through a temporary file beside the target, so that a failure leaves the old contents alone.
 */
#include "quellax/core/FileStream.h"
#include "support/CaptureMonitor.h"
#include "support/ScratchFolder.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <list>
#include <string>
#include <vector>

namespace {

TEST(FileStream, ModesReadWriteAndAppend) {
    ScratchFolder folder("file_stream_modes");
    std::string name = folder.Path("log.txt");
    {
        CFileStream missing;
        // Modes 1, 3 and 7 need an existing file; modes 2 and 4, used further down, create it.
        EXPECT_FALSE(missing.Open(name.c_str(), 1));
        EXPECT_FALSE(missing.Open(name.c_str(), 3));
        EXPECT_FALSE(missing.Open(name.c_str(), 7));
        EXPECT_FALSE(missing.IsOpen());
        EXPECT_EQ(0u, missing.ReadU8());
        EXPECT_TRUE(missing.IsError());
        // A failed seek or tell answers with all bits set, since 0 is a valid position.
        EXPECT_EQ(~0u, missing.Seek(0, 0));
        EXPECT_EQ(~0ull, missing.Tell());
        EXPECT_FALSE(missing.Flush());
    }
    {
        CFileStream append(name.c_str(), 4); // creates the missing file
        ASSERT_TRUE(append.IsOpen());
        // Two characters and the CR LF that WriteLine adds.
        EXPECT_EQ(4u, append.WriteLine("ab"));
        EXPECT_EQ(0u, append.ReadU8()); // not readable in append mode
        EXPECT_TRUE(append.IsError());
    }
    {
        CFileStream append(name.c_str(), 4); // writes go to the end
        append.WriteLine("cd");
    }
    EXPECT_EQ("ab\r\ncd\r\n", folder.ReadFile("log.txt"));

    CFileStream read(name.c_str(), 1);
    ASSERT_TRUE(read.IsOpen());
    EXPECT_FALSE(read.Open(name.c_str(), 1)); // already holds a file
    EXPECT_EQ(8u, read.GetSize());
    EXPECT_EQ(0u, read.WriteU8('x'));
    std::string line;
    EXPECT_TRUE(read.ReadLine(line));
    EXPECT_EQ("ab", line);
    EXPECT_EQ(4u, read.Tell());
    // Two bytes before the end of 8 is 6; five back from there is 1, where the 'b' of "ab" stands.
    EXPECT_EQ(6u, read.Seek(-2, 2));
    EXPECT_EQ(1u, read.Seek(-5, 1));
    EXPECT_EQ('b', read.ReadU8());
    read.Close();
    EXPECT_FALSE(read.IsOpen());
    EXPECT_TRUE(read.Open(name.c_str(), 3)); // reopens after Close
    EXPECT_EQ(1u, read.WriteU8('A'));
    read.Seek(0, 0);
    EXPECT_EQ('A', read.ReadU8());
    read.Close();

    CFileStream rewrite(name.c_str(), 2);
    // Mode 2 empties a file that exists.
    EXPECT_EQ(0u, rewrite.GetSize());
    EXPECT_TRUE(rewrite.Flush());
}

TEST(FileStream, DamagedLengthsInAFileFailPromptly) {
    ScratchFolder folder("file_stream_damaged");
    // The stored length 0xFFFFFFF0 far exceeds the 6 bytes that follow; the read is cut to those
    // 6, sets the error and logs once.
    folder.WriteFile("bad", std::string("\xf0\xff\xff\xff" "abcdef", 10));
    CaptureMonitor monitor;
    CFileStream stream(folder.Path("bad").c_str(), 1);
    EXPECT_EQ("abcdef", stream.GetString());
    EXPECT_TRUE(stream.IsError());
    EXPECT_EQ(1u, monitor.Texts().size());
}

TEST(FileStream, TheHandleClosesWithTheLastReference) {
    ScratchFolder folder("file_stream_handle");
    std::string name = folder.Path("f");
    CFileStream stream(name.c_str(), 2);
    ASSERT_NE(FileSystem::InvalidHandle(), stream.GetHandle());
    stream.Close();
    EXPECT_EQ(FileSystem::InvalidHandle(), stream.GetHandle());
    EXPECT_EQ(0u, stream.WriteU8(1));
}

// Lists are compared sorted, so the order in which the search finds files does not matter.
std::list<std::string> Sorted(std::list<std::string> paths) {
    paths.sort();
    return paths;
}

TEST(FindFiles, MatchesWildcardsWithoutRegardToCaseAndPrefixesTheFolder) {
    ScratchFolder folder("find_files_fixture");
    for (const char* name : {"A.Save", "b.save", "c.SAVE", "d.txt", "save"}) folder.WriteFile(name, "x");
    folder.MakeFolder("e.save");
    std::string prefix = folder.Path() + "\\";
    std::string pattern = prefix + "*.save";

    std::list<std::string> paths = {"kept"};
    // The first flag lets folders in and the second empties the list beforehand: here e.save is
    // left out and "kept" stays.
    FindFiles(pattern.c_str(), paths, false, false);
    EXPECT_EQ("kept", paths.front()); // appended after what was there
    EXPECT_EQ((std::list<std::string>{prefix + "A.Save", prefix + "b.save", prefix + "c.SAVE", "kept"}), Sorted(paths));

    FindFiles(pattern.c_str(), paths, true, true);
    EXPECT_EQ((std::list<std::string>{prefix + "A.Save", prefix + "b.save", prefix + "c.SAVE", prefix + "e.save"}),
              Sorted(paths));

    // "." and ".." are never listed.
    std::string all = prefix + "*";
    FindFiles(all.c_str(), paths, true, true);
    // Five files and the folder e.save.
    EXPECT_EQ(6u, paths.size());

    std::string none = prefix + "*.none";
    FindFiles(none.c_str(), paths, false, false);
    EXPECT_EQ(6u, paths.size());
    // Emptying happens even when nothing matches.
    FindFiles(none.c_str(), paths, false, true);
    EXPECT_TRUE(paths.empty());
}

TEST(FindFiles, APatternWithoutAFolderListsFromTheCurrentDirectory) {
    ScratchFolder folder("find_files_here");
    std::string name = "find_files_here_marker.tmp";
    { CFileStream marker(name.c_str(), 2); }
    std::list<std::string> paths;
    FindFiles(name.c_str(), paths, false, true);
    // Removed before the check, so that a failing comparison leaves no marker behind.
    FileSystem::RemoveFile(name.c_str());
    std::string directory = FileSystem::CurrentDirectory();
    // The root of a drive already ends in a backslash; other folders do not.
    if (directory.back() != '\\') directory += '\\';
    EXPECT_EQ((std::list<std::string>{directory + name}), paths);
}

struct SaveOutcome {
    const char* what;
    bool writerSucceeds;
    bool blockTemporary;
};

TEST(SaveFileReplacing, ReplacesTheFileOnlyWhenTheNewOneIsComplete) {
    const SaveOutcome cases[] = {
        {"complete", true, false},
        {"writer fails", false, false},
        {"temporary file cannot be made", true, true},
    };
    for (const SaveOutcome& c : cases) {
        ScratchFolder folder("save_replacing");
        folder.WriteFile("data.bin", "old");
        // A folder of that name keeps the temporary file from being created.
        if (c.blockTemporary) folder.MakeFolder("data.bin.tmp");
        CaptureMonitor monitor;
        bool saved = SaveFileReplacing(folder.Path("data.bin").c_str(), [&](CStream& stream) {
            // The writer puts out bytes even when it then reports failure, so a partial file has
            // to be thrown away.
            stream.WriteLine("new");
            return c.writerSucceeds;
        });
        bool complete = c.writerSucceeds && !c.blockTemporary;
        EXPECT_EQ(complete, saved) << c.what;
        EXPECT_EQ(complete ? "new\r\n" : "old", folder.ReadFile("data.bin")) << c.what;
        EXPECT_EQ(complete ? 0u : 1u, monitor.Texts().size()) << c.what;
        // In the blocked case the test's own folder is still there under that name.
        if (!c.blockTemporary) {
            EXPECT_FALSE(folder.Exists("data.bin.tmp")) << c.what;
        }
    }
}

} // namespace
