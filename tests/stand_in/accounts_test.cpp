/*
 * Checks the account file, the tool that writes it, and the parsing and log form of request
 * parameters. The tool tests run the built program through a shell with the password on its stdin,
 * then load the file it wrote with AccountBook, so both sides must agree on the format. The other
 * account tests write the file themselves or through save(). The parameter tests work on strings
 * alone.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "stand_in/accounts.h"
#include "stand_in/params.h"

namespace orv::stand_in::test {
namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs the stand-in's tool with `input` on stdin; returns its exit code and stdout.
std::pair<int, std::string> run_tool(const std::string& args, const std::string& input) {
  // popen opened for reading carries only the output, so the input goes through a file. The
  // process id keeps test processes running side by side apart.
  fs::path in = fs::temp_directory_path() / ("orv_tool_in_" + std::to_string(::getpid()));
  // The unnamed stream closes at the end of this statement, so the input is fully written before
  // the command starts.
  std::ofstream(in) << input;
  std::string cmd = std::string(ORV_BINARY_DIR) + "/orvanta-stand-in " + args + " < " + in.string();
  FILE* p = ::popen(cmd.c_str(), "r");
  std::string out;
  char buf[256];
  while (p && std::fgets(buf, sizeof buf, p)) out += buf;
  // pclose waits for the tool and returns its wait status. If popen failed, the -1 comes out of
  // WEXITSTATUS as 255, which no caller takes for success.
  int rc = p ? ::pclose(p) : -1;
  fs::remove(in);
  return {WEXITSTATUS(rc), out};
}

class AccountsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    file = fs::temp_directory_path() /
           ("orv_accounts_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    // The fixture provides a path and no file, so the tool's first run has to create it.
    fs::remove(file);
  }
  void TearDown() override { fs::remove(file); }
  fs::path file;
};

TEST_F(AccountsFile, ToolStoresOnlyASaltedHashAndUpdatesInPlace) {
  auto [rc, out] = run_tool("--make-account " + file.string() + " demo", "Tr0ub4dor&3\n");
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(out, "");
  std::string text = read_text(file);
  EXPECT_EQ(text.find("Tr0ub4dor"), std::string::npos) << text;
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::others_read, fs::perms::none);

  // Each check costs a full-strength hash, so only the telling ones are made.
  auto book = AccountBook::load(file);
  ASSERT_TRUE(book.check("demo", "Tr0ub4dor&3"));
  EXPECT_FALSE(book.check("demo", "Tr0ub4dor&"));
  auto uid = book.find("demo")->uid;
  auto salt = book.find("demo")->password.salt;
  EXPECT_GE(book.find("demo")->password.iterations, 100000u);

  // A second run gives the account a new password and keeps the rest.
  book.find("demo")->credit = 77;
  book.save(file);
  ASSERT_EQ(run_tool("--make-account " + file.string() + " demo --password-stdin", "newpass\n").first, 0);
  auto again = AccountBook::load(file);
  EXPECT_TRUE(again.check("demo", "newpass"));
  EXPECT_NE(again.find("demo")->password.salt, salt) << "a new password gets a new salt";
  EXPECT_EQ(again.find("demo")->uid, uid);
  EXPECT_EQ(again.find("demo")->credit, 77);
}

TEST_F(AccountsFile, ToolRandomPasswordIsPrintedAndOnlyItsHashKept) {
  auto [rc, out] = run_tool("--make-account " + file.string() + " guest --random-password", "");
  ASSERT_EQ(rc, 0);
  // Takes the first line without its newline, as the newline is no part of the password.
  std::string password = out.substr(0, out.find('\n'));
  EXPECT_GE(password.size(), 12u);
  EXPECT_EQ(read_text(file).find(password), std::string::npos);
  auto book = AccountBook::load(file);
  EXPECT_TRUE(book.check("guest", password));
  // Two accounts never share a salt, so equal passwords never show as equal hashes.
  book.set_password("twin", password, 1000);
  EXPECT_NE(book.find("twin")->password.salt, book.find("guest")->password.salt);
}

TEST_F(AccountsFile, FileWithAPlainPasswordOrBrokenRecordIsRefused) {
  for (std::string bad : {
           R"({"accounts":[{"username":"x","uid":1,"password":"plain"}]})",
           R"({"accounts":[{"username":"x","uid":1,"password":{"kdf":"pbkdf2-hmac-sha256","iterations":1,"salt":"zz","hash":"00"}}]})",
           R"({"accounts":[{"username":"x","uid":1,"password":{"kdf":"md5","iterations":1,"salt":"00","hash":"00"}}]})",
           R"({"accounts":[{"uid":1}]})",
           R"([1,2])",
           "not json",
       }) {
    // Each round overwrites the file of the one before, and the unnamed stream has closed it by
    // the time load reads it.
    std::ofstream(file) << bad;
    EXPECT_THROW(AccountBook::load(file), std::runtime_error) << bad;
  }
  EXPECT_THROW(AccountBook::load(file.string() + ".missing"), std::runtime_error);
}

TEST_F(AccountsFile, SaveAndLoadKeepEverything) {
  AccountBook book;
  // A reference to the record inside the book, so the changes below are what save() writes.
  auto& a = book.set_password("p", "q", 1000);
  a.credit = 12.75;
  a.agent = "ag";
  a.flags["zorbit_on"] = 0;
  // A flag that is absent must still be absent after loading and not come back with a default; the
  // comparison of the whole flags below would show it.
  a.flags.erase("andarbahar_on");
  book.save(file);
  auto back = AccountBook::load(file);
  auto* b = back.find("p");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->uid, a.uid);
  EXPECT_EQ(b->credit, 12.75);
  EXPECT_EQ(b->agent, "ag");
  EXPECT_EQ(b->flags, a.flags);
  EXPECT_TRUE(back.check("p", "q"));
}

// Boost.JSON's own reader lands some long decimals one step off; the file
// must give back what it holds however often it is read and written.
TEST_F(AccountsFile, CreditsKeepEveryDigitThroughReadAndWrite) {
  for (const char* credit : {"11375847.732978761", "1000000000000002000000000000", "1.917377330098547E208",
                             "1.2448762371534979E18", "0.1", "-2.5e-300", "12.75"}) {
    // The number is put in as bare text, so the reader meets exactly the digits listed and not a
    // double printed again.
    std::ofstream(file) << R"({"accounts":[{"username":"p","uid":1,"password":{"kdf":"pbkdf2-hmac-sha256",)"
                        << R"("iterations":1000,"salt":"00","hash":"00"},"credit":)" << credit << "}]}";
    double want = 0;
    std::string text = credit;
    // from_chars gives the double nearest to the text, which makes it the measure for the exact
    // comparison.
    std::from_chars(text.data(), text.data() + text.size(), want);
    double first = AccountBook::load(file).find("p")->credit;
    EXPECT_EQ(first, want) << credit;
    AccountBook::load(file).save(file);
    EXPECT_EQ(AccountBook::load(file).find("p")->credit, first) << credit;
  }
}

TEST(Params, DecodesFormsAsBrowsersEncodeThem) {
  struct Case {
    std::string text;
    Params want;
  };
  // A plus sign is a space and %2B a plus. An item without "=" has an empty value, an empty item
  // between two "&" is skipped, and only the first "=" splits, so "k=a=b" gives "a=b". A percent
  // sign without two hex digits after it stays as written.
  std::vector<Case> cases = {
      {"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
      {"name=J%C3%BCrgen+M&x=%2B%26%3D", {{"name", "J\xC3\xBCrgen M"}, {"x", "+&="}}},
      {"0.123456", {{"0.123456", ""}}},
      {"a=&&b", {{"a", ""}, {"b", ""}}},
      {"p=100%&q=%zz%4", {{"p", "100%"}, {"q", "%zz%4"}}},
      {"k=a=b", {{"k", "a=b"}}},
      {"", {}},
  };
  for (auto& c : cases) EXPECT_EQ(Params::parse(c.text), c.want) << c.text;
  // redacted() blanks the values of secret names and keeps the order. With the limits (4, 3) used
  // further down, "abcdef" shows as "abcd...(6 bytes)", and the closing count is of all 4 items,
  // not of the one left out.
  EXPECT_EQ(Params::parse("username=u&password=p&api_token=t&token=s&api=z&dev=2").redacted(),
            "username=u&password=***&api_token=***&token=***&api=***&dev=2");
  // A value that decodes to another item stays one item in the log line.
  EXPECT_EQ(Params::parse("note=a%26api_token%3Dsecret&api_token=secret").redacted(),
            "note=a%26api_token%3Dsecret&api_token=***");
  EXPECT_EQ(Params::parse("n=a+b%2B%25%0A").redacted(), "n=a%20b%2B%25%0A");
  // Cut for a short log line: long names and values, and items past a count.
  EXPECT_EQ(Params::parse("abcdef=123456&api=secretsecret&x=1&y=2").redacted(4, 3),
            "abcd...(6 bytes)=1234...(6 bytes)&api=***&x=1&...(4 items)");
  EXPECT_EQ(redact_json_text(R"({"hello":"join","api":"tok","n":{"token":"t"}})"),
            R"({"hello":"join","api":"***","n":{"token":"***"}})");
  // Text that isn't JSON shows only its length, since nothing tells which part of it is secret.
  EXPECT_EQ(redact_json_text("secret-ish"), "<unreadable, 10 bytes>");
}

}  // namespace
}  // namespace orv::stand_in::test
