/*
 * Checks a store of string pairs that keeps each named store as one JSON file in a directory.
 * Tests usually set values through one store, then open a second one on the same directory to see
 * what reached the disk. The inner blocks matter: leaving one destroys the store, which writes
 * changes not yet flushed. Several tests also compare the whole directory listing, so a forgotten
 * temporary file fails them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/store/key_value_store.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so the template has to be a writable string, and dir
    // is set only after the call.
    std::string tmpl = (fs::temp_directory_path() / "orv-kv-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  // Bare names from all levels, directories included, sorted because the iterator gives no fixed
  // order.
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path dir;
};

TEST_F(KeyValueStoreTest, FlushedValuesReadBackAtTheNextOpen) {
  {
    auto s = KeyValueStore::open(dir, "orvanta_remember");
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->contains("username"));
    s->set("username", "al\"ice \xC3\xA9\n");
    s->set("remember", "true");
    EXPECT_TRUE(s->dirty());
    EXPECT_TRUE(s->flush());
    EXPECT_FALSE(s->dirty());
  }
  auto s = KeyValueStore::open(dir, "orvanta_remember");
  EXPECT_EQ(s->get("username"), "al\"ice \xC3\xA9\n");
  EXPECT_EQ(s->get("remember"), "true");
  EXPECT_EQ(files(), std::vector<std::string>{"orvanta_remember.json"});
}

TEST_F(KeyValueStoreTest, UnflushedChangesAreWrittenWhenTheStoreIsDestroyed) {
  {
    auto s = KeyValueStore::open(dir, "orvanta_remember");
    s->set("remember", "false");
    s->set("password", "old");
    EXPECT_TRUE(s->flush());
    EXPECT_TRUE(s->remove("password"));
    EXPECT_FALSE(s->remove("password"));
    // Together with the remove above, this is left unflushed, so only the store's destructor can
    // bring it to the file.
    s->set("username", " ");
  }
  auto s = KeyValueStore::open(dir, "orvanta_remember");
  EXPECT_FALSE(s->contains("password"));
  EXPECT_EQ(s->get("username"), " ");
  EXPECT_EQ(s->get("remember"), "false");
}

TEST_F(KeyValueStoreTest, IllFormedUtf8IsNeverWrittenSoTheFileAlwaysReadsBack) {
  const std::string bad = "\xEF\xBF\xBD";
  // Each pair is input and what reads back. A lead byte with nothing after it gives one
  // replacement character, an encoded surrogate three, one for each of its bytes, and well-formed
  // text stays as it is. Keys are repaired the same way, as the last check shows.
  const std::pair<std::string, std::string> cases[] = {
      {"a\xC3", "a" + bad}, {"\xED\xA0\x80", bad + bad + bad}, {"\xFF\xFEx", bad + bad + "x"}, {"\xC3\xA9", "\xC3\xA9"}};
  {
    auto s = KeyValueStore::open(dir, "s");
    s->set("remember", "true");
    for (std::size_t i = 0; i < std::size(cases); ++i) s->set("k" + std::to_string(i), cases[i].first);
    s->set("key\xC3", "v");
    ASSERT_TRUE(s->flush());
  }
  auto s = KeyValueStore::open(dir, "s");
  EXPECT_EQ(s->get("remember"), "true");
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(s->get("k" + std::to_string(i)), cases[i].second) << i;
  EXPECT_EQ(s->get("key" + bad), "v");
}

TEST_F(KeyValueStoreTest, TemporaryFilesOfAnInterruptedWriteGoAtTheNextOpen) {
  { std::ofstream(dir / "s.json") << R"({"k":"old"})"; }
  // A temporary name is a dot, the file's name, another dot and six characters. The names kept
  // below each miss one part: another store, five characters, no leading dot, seven characters.
  const std::vector<std::string> leftovers = {".s.json.a1B2c3", ".s.json.XXXXXX"};
  // Files of other stores, and names only like a temporary file's, stay.
  const std::vector<std::string> others = {".t.json.a1B2c3", ".s.json.a1B2c", "s.json.a1B2c3", ".s.json.a1B2c3d"};
  for (const auto& f : leftovers) std::ofstream(dir / f) << R"({"k":"half)";
  for (const auto& f : others) std::ofstream(dir / f) << "x";
  auto s = KeyValueStore::open(dir, "s");
  EXPECT_EQ(s->get("k"), "old");
  std::vector<std::string> expected = others;
  expected.push_back("s.json");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(files(), expected);
}

TEST_F(KeyValueStoreTest, ADataDirectoryItCreatesIsTheOwnersAlone) {
  // With this mask a plainly created directory would be readable by everyone, so the owner-only
  // modes below must come from the store itself.
  const mode_t old_mask = ::umask(022);
  auto s = KeyValueStore::open(dir / "new" / "data", "s");
  s->set("k", "v");
  ASSERT_TRUE(s->flush());
  ::umask(old_mask);
  auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
  const auto owner_only = fs::perms::owner_all;
  EXPECT_EQ(mode(dir / "new"), owner_only);
  EXPECT_EQ(mode(dir / "new" / "data"), owner_only);
  EXPECT_EQ(mode(dir / "new" / "data" / "s.json"), fs::perms::owner_read | fs::perms::owner_write);
  // A directory that is already there keeps its mode.
  fs::create_directory(dir / "open");
  fs::permissions(dir / "open", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_TRUE(create_private_directories(dir / "open"));
  EXPECT_EQ(mode(dir / "open"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_TRUE(create_private_directories(dir / "open" / "a" / "b/"));
  EXPECT_EQ(mode(dir / "open" / "a" / "b"), owner_only);
}

TEST_F(KeyValueStoreTest, NamesThatCouldLeaveTheDirectoryAreRefused) {
  // The explicit length 3 keeps the zero byte inside the last name; built from the literal alone
  // it would be just "a", a different case.
  for (const std::string& name : std::vector<std::string>{"", "../x", "a/b", ".", "..", "a.b", "a b", "/etc/passwd", "a\\b", std::string(65, 'a'),
                           std::string("a\0b", 3)}) {
    EXPECT_EQ(KeyValueStore::open(dir, name), nullptr) << name;
  }
  EXPECT_NE(KeyValueStore::open(dir, "Store_1-a"), nullptr);
}

TEST_F(KeyValueStoreTest, AnUnreadableFileStartsEmptyAndIsReplacedWhole) {
  // The third text is valid JSON with one value that is no string: username is dropped and
  // remember survives, so the file then holds that one pair. The first two leave "{}".
  for (const std::string& text : std::vector<std::string>{"{not json", "[1,2]", R"({"username":7,"remember":"true"})"}) {
    { std::ofstream(dir / "s.json") << text; }
    auto s = KeyValueStore::open(dir, "s");
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->contains("username")) << text;
    // Replaced at the open already, by what could be read.
    std::stringstream on_disk;
    on_disk << std::ifstream(dir / "s.json").rdbuf();
    EXPECT_EQ(on_disk.str(), s->contains("remember") ? R"({"remember":"true"})" : "{}") << text;
    s->set("username", "bob");
    EXPECT_TRUE(s->flush());
    EXPECT_EQ(KeyValueStore::open(dir, "s")->get("username"), "bob");
  }
  EXPECT_EQ(files(), std::vector<std::string>{"s.json"});  // no temporary file left behind
}

TEST_F(KeyValueStoreTest, AFailedWriteKeepsTheOldFileAndTheStoreDirty) {
  auto s = KeyValueStore::open(dir / "sub", "s");
  s->set("k", "1");
  ASSERT_TRUE(s->flush());
  s->set("k", "2");
  // Without write permission on the directory no new file can be made in it, so the flush fails
  // before the old file is touched.
  fs::permissions(dir / "sub", fs::perms::owner_read | fs::perms::owner_exec);
  bool can_write_anyway = ::access((dir / "sub").c_str(), W_OK) == 0;  // root ignores modes
  if (!can_write_anyway) {
    EXPECT_FALSE(s->flush());
    EXPECT_TRUE(s->dirty());
  }
  // Restored before the retry, and also needed by TearDown to delete the contents. The same store
  // then writes the "2" it still holds.
  fs::permissions(dir / "sub", fs::perms::owner_all);
  if (!can_write_anyway) {
    EXPECT_EQ(KeyValueStore::open(dir / "sub", "s")->get("k"), "1");
  }
  EXPECT_TRUE(s->flush());
  EXPECT_EQ(KeyValueStore::open(dir / "sub", "s")->get("k"), "2");
}

}  // namespace
}  // namespace orv
