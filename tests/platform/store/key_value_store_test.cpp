#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/store/key_value_store.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "orv-kv-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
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
    s->set("username", " ");
  }
  auto s = KeyValueStore::open(dir, "orvanta_remember");
  EXPECT_FALSE(s->contains("password"));
  EXPECT_EQ(s->get("username"), " ");
  EXPECT_EQ(s->get("remember"), "false");
}

TEST_F(KeyValueStoreTest, NamesThatCouldLeaveTheDirectoryAreRefused) {
  for (const std::string& name : std::vector<std::string>{"", "../x", "a/b", ".", "..", "a.b", "a b", "/etc/passwd", "a\\b", std::string(65, 'a'),
                           std::string("a\0b", 3)}) {
    EXPECT_EQ(KeyValueStore::open(dir, name), nullptr) << name;
  }
  EXPECT_NE(KeyValueStore::open(dir, "Store_1-a"), nullptr);
}

TEST_F(KeyValueStoreTest, AnUnreadableFileStartsEmptyAndIsReplacedWhole) {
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
  fs::permissions(dir / "sub", fs::perms::owner_read | fs::perms::owner_exec);
  bool can_write_anyway = ::access((dir / "sub").c_str(), W_OK) == 0;  // root ignores modes
  if (!can_write_anyway) {
    EXPECT_FALSE(s->flush());
    EXPECT_TRUE(s->dirty());
  }
  fs::permissions(dir / "sub", fs::perms::owner_all);
  if (!can_write_anyway) {
    EXPECT_EQ(KeyValueStore::open(dir / "sub", "s")->get("k"), "1");
  }
  EXPECT_TRUE(s->flush());
  EXPECT_EQ(KeyValueStore::open(dir / "sub", "s")->get("k"), "2");
}

}  // namespace
}  // namespace orv
