// The assets search over temporary folder trees, and the font file's read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "src/main/assets_search.h"
#include "src/main/font_file.h"
#include "src/main/path_join.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own folder from mkdtemp under /tmp and removes the whole tree afterwards;
// folder and file create any missing parents.
struct AssetsSearchTest : testing::Test {
  std::string root;

  void SetUp() override {
    // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/quorvel_assets_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
  }
  void TearDown() override { fs::remove_all(root); }

  std::string folder(const std::string& relative) {
    const std::string path = root + "/" + relative;
    fs::create_directories(path);
    return path;
  }
  std::string file(const std::string& relative) {
    const std::string path = root + "/" + relative;
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "x";
    return path;
  }

  // The path found, or "error: " and the description.
  static std::string search(const std::string& start) {
    // The tests below show what 3 and 5 mean: matches up to three levels beneath start, and up to
    // five ancestors above it.
    const FolderSearchResult result = find_folder_from(start, "assets", 3, 5);
    if (const auto* found = std::get_if<FolderFound>(&result)) return found->path;
    return "error: " + std::get<FolderSearchError>(result).description;
  }
};

TEST_F(AssetsSearchTest, FoundInTheStartFolderAndDownToTheThirdLevel) {
  // Five folders above the start keep the upward part of the search inside the temporary root, so
  // no assets folder outside it can answer.
  const std::string start = folder("p1/p2/p3/p4/p5/start");
  const std::string here = folder("p1/p2/p3/p4/p5/start/x/y/z/assets");
  EXPECT_EQ(search(start), here);
  // The order of creation does not matter: an assets folder directly in start is preferred to the
  // deeper one made first.
  const std::string nearer = folder("p1/p2/p3/p4/p5/start/assets");
  EXPECT_EQ(search(start), nearer);
}

TEST_F(AssetsSearchTest, FourthLevelDownIsBeyondTheSearch) {
  const std::string start = folder("p1/p2/p3/p4/p5/start");
  // The extra level w puts this assets folder four levels below start.
  folder("p1/p2/p3/p4/p5/start/x/y/z/w/assets");
  const std::string result = search(start);
  EXPECT_EQ(result.rfind("error: ", 0), 0u) << result;
  EXPECT_NE(result.find("not found"), std::string::npos) << result;
}

TEST_F(AssetsSearchTest, FifthAncestorIsFoundAndTheSixthIsNot) {
  const std::string assets = folder("assets");
  // From a5, the fifth ancestor is root, which holds assets; from a6, root is the sixth ancestor.
  EXPECT_EQ(search(folder("a1/a2/a3/a4/a5")), assets);
  EXPECT_NE(search(folder("a1/a2/a3/a4/a5/a6")).find("not found"), std::string::npos);
}

TEST_F(AssetsSearchTest, SubFoldersOfAncestorsAreNotSearched) {
  // side/assets sits beside p5 and could only be reached by going up to p4 and then down again.
  folder("p1/p2/p3/p4/side/assets");
  EXPECT_NE(search(folder("p1/p2/p3/p4/p5/start")).find("not found"), std::string::npos);
}

TEST_F(AssetsSearchTest, NameMustMatchExactly) {
  const std::string start = folder("p1/p2/p3/p4/p5/start");
  // Differences in case and a trailing space must each fail the match.
  folder("p1/p2/p3/p4/p5/start/Assets");
  folder("p1/p2/p3/p4/p5/ASSETS");
  folder("p1/p2/p3/p4/p5/start/x/assets ");
  EXPECT_NE(search(start).find("not found"), std::string::npos);
}

TEST_F(AssetsSearchTest, FileNamedAssetsIsTheResult) {
  const std::string start = folder("p1/p2/p3/p4/p5/start");
  folder("p1/p2/p3/p4/p5/assets");
  // The parent also holds an assets folder, so this checks both that the start folder's own entry
  // comes first and that a file counts.
  const std::string assets_file = file("p1/p2/p3/p4/p5/start/assets");
  EXPECT_EQ(search(start), assets_file);
}

TEST_F(AssetsSearchTest, EntryWhoseMetadataCannotBeReadEndsTheSearchOfItsFolder) {
  const std::string start = folder("p1/p2/p3/p4/p5/start");
  const std::string parent_assets = folder("p1/p2/p3/p4/p5/assets");
  // Below the start: the sub-folder's error is passed over and the upward part finds it.
  fs::create_symlink(root + "/missing", folder("p1/p2/p3/p4/p5/start/x") + "/broken");
  EXPECT_EQ(search(start), parent_assets);
}

TEST_F(AssetsSearchTest, BrokenLinkInTheStartFolderIsAnError) {
  const std::string start = folder("p1/p2/p3/p4/p5/start");
  folder("p1/p2/p3/p4/p5/assets");
  // The same broken link placed directly in start makes the whole search fail with the system's
  // ENOENT text, even though the parent holds assets.
  fs::create_symlink(root + "/missing", start + "/broken");
  const std::string result = search(start);
  EXPECT_EQ(result.rfind("error: ", 0), 0u) << result;
  EXPECT_NE(result.find("No such file or directory (os error 2)"), std::string::npos) << result;
}

TEST_F(AssetsSearchTest, LinkedFolderIsFollowed) {
  const std::string start = folder("p1/p2/p3/p4/p5/start");
  const std::string elsewhere = folder("elsewhere");
  folder("elsewhere/assets");
  fs::create_symlink(elsewhere, start + "/link");
  // The result keeps the link in its path instead of resolving it to elsewhere/assets.
  EXPECT_EQ(search(start), start + "/link/assets");
}

struct CurrentDirectoryTest : AssetsSearchTest {
  // Captured when the fixture is built, before the test changes directory.
  std::string saved = fs::current_path();
  void TearDown() override {
    // The working directory is restored before the base TearDown removes the tree.
    ASSERT_EQ(chdir(saved.c_str()), 0);
    AssetsSearchTest::TearDown();
  }
};

TEST_F(CurrentDirectoryTest, SearchStartsAtTheCurrentWorkingDirectory) {
  const std::string start = folder("p1/p2/p3/p4/p5/start");
  const std::string assets = folder("p1/p2/p3/p4/p5/start/a/assets");
  ASSERT_EQ(chdir(start.c_str()), 0);
  // find_folder takes no start folder; it begins at the current working directory.
  const FolderSearchResult result = find_folder("assets", 3, 5);
  ASSERT_TRUE(std::holds_alternative<FolderFound>(result));
  EXPECT_EQ(std::get<FolderFound>(result).path, assets);
}

TEST_F(CurrentDirectoryTest, RemovedWorkingDirectoryIsAnError) {
  folder("assets");
  const std::string start = folder("gone");
  ASSERT_EQ(chdir(start.c_str()), 0);
  // The working directory no longer exists, so the search must report it, mentioning the current
  // directory and error 2.
  ASSERT_EQ(rmdir(start.c_str()), 0);
  const FolderSearchResult result = find_folder("assets", 3, 5);
  ASSERT_TRUE(std::holds_alternative<FolderSearchError>(result));
  const std::string& description = std::get<FolderSearchError>(result).description;
  EXPECT_NE(description.find("current directory"), std::string::npos) << description;
  EXPECT_NE(description.find("(os error 2)"), std::string::npos) << description;
}

TEST(FontFile, PathIsJoinedWithOneSeparator) {
  // font_relative_path is "fonts/NotoSans/NotoSans-Regular.ttf", which is 35 characters.
  EXPECT_EQ(join_path("/a/assets", font_relative_path),
            "/a/assets/fonts/NotoSans/NotoSans-Regular.ttf");
  // A trailing separator on the first part is not doubled.
  EXPECT_EQ(join_path("/a/assets/", "fonts/x.ttf"), "/a/assets/fonts/x.ttf");
  EXPECT_EQ(font_relative_path.size(), 35u);
}

// The error text, or an empty string when the read succeeded.
std::string read_error(const std::string& path) {
  const auto result = read_whole_file(path);
  return std::holds_alternative<std::string>(result) ? std::get<std::string>(result) : "";
}

TEST_F(AssetsSearchTest, FontFileIsReadWholeOrGivesTheSystemError) {
  // A zero byte and a high byte check that the read is binary; the explicit length 6 keeps the
  // leading zero byte in the string.
  const std::string bytes("\0\1ttf\xFF", 6);
  std::ofstream(root + "/font.ttf", std::ios::binary) << bytes;
  const auto result = read_whole_file(root + "/font.ttf");
  ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(result));
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(result),
            std::vector<std::uint8_t>(bytes.begin(), bytes.end()));

  EXPECT_NE(read_error(root + "/missing.ttf").find("No such file or directory (os error 2)"),
            std::string::npos);
  // An "assets" file found by the search: the font path runs through a file.
  const std::string assets_file = file("assets");
  // Reading through a regular file as if it were a folder gives ENOTDIR, which is error 20 on
  // Linux.
  EXPECT_NE(read_error(join_path(assets_file, font_relative_path)).find("(os error 20)"),
            std::string::npos);
}

// The font path may lead anywhere the assets search reached: only a regular file within the
// size limit is read, and the refusal says why.
TEST_F(AssetsSearchTest, FontPathThatIsNoRegularFileOrTooBigIsRefused) {
  const std::string fifo = root + "/fifo.ttf";
  // A named pipe, a character device and a directory each need their own kind named in the refusal
  // text.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = root + "/zero.ttf";
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  const std::string folder_path = folder("folder.ttf");
  // ftruncate makes a sparse file of the requested size without writing its bytes.
  auto sparse = [&](const std::string& name, off_t size) {
    const std::string path = root + "/" + name;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    EXPECT_EQ(ftruncate(fd, size), 0);
    close(fd);
    return path;
  };
  // One byte over the limit; the expected text names both this size and the limit.
  const std::string too_big = sparse("big.ttf", font_file_size_limit + 1);

  struct Case {
    std::string path;
    std::string error;
  };
  const Case cases[] = {
      {fifo, "cannot read " + fifo + ": not a regular file but a named pipe"},
      {zero, "cannot read " + zero + ": not a regular file but a character device"},
      {folder_path, "cannot read " + folder_path + ": not a regular file but a directory"},
      {too_big, "cannot read " + too_big +
                    ": it holds 67108865 bytes, more than the limit of 67108864 bytes"},
  };
  for (const Case& c : cases) {
    // On its own thread: a read that blocks is unblocked by a writer and fails the test.
    auto result = std::async(std::launch::async, [&] { return read_error(c.path); });
    if (result.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
      ADD_FAILURE() << "blocked: " << c.path;
      // Opening the pipe for writing and closing it at once lets a blocked reader see end of file,
      // so get() below can return.
      close(open(c.path.c_str(), O_WRONLY | O_NONBLOCK));
    }
    EXPECT_EQ(result.get(), c.error);
  }

  // The limit itself is still read, whole.
  const auto at_limit = read_whole_file(sparse("limit.ttf", font_file_size_limit));
  ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(at_limit));
  // The size is compared with the limit, so all of the sparse file's zero bytes are counted.
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(at_limit).size(), font_file_size_limit);
}

}  // namespace
