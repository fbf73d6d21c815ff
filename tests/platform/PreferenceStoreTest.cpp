/*
 * Exercises the preference store against real files in a temporary folder: values are set, flushed
 * and read back through another store on the same path, since only that shows what reached the
 * disk. Other tests damage the file, take away permissions, kill a writing process or run several
 * at once. Counts of log lines serve as checks: a normal load leaves none, while a damaged,
 * refused or read-only one leaves an exact number. A live store holds a lock on its file, so the
 * order in which stores open and close decides which of them may write.
 */
#include "platform/PreferenceStore.h"

#include "platform/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rf {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened yields an empty string instead of an error, so a comparison with
// expected content simply fails. Binary mode keeps the comparison exact to the byte.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The folder is made first because a file stream doesn't create one. The unnamed stream closes at
// the end of its statement, so the bytes are in the file before a store opens it.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Every test works in a fresh folder of its own, removed afterwards.
class PreferenceStoreTest : public testing::Test {
protected:
    // mkdtemp writes the chosen name over the six X characters, so pattern must be a string that
    // can be changed, and it holds the real path afterwards. The "ragfield" folder isn't made
    // here: the store has to cope with its absence.
    void SetUp() override {
        std::string pattern = testing::TempDir() + "prefs_test_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        file_ = root_ / "ragfield" / "prefs.json";
    }
    void TearDown() override {
        std::error_code ec;
        // A test may end early with this folder still write-protected, and its entries couldn't be
        // deleted then. The error code keeps a missing folder from throwing.
        fs::permissions(root_ / "ragfield", fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }

    fs::path root_;
    fs::path file_;
    // The test framework builds a new fixture for each test, so line counts start from zero.
    Log log_{false};
};

TEST_F(PreferenceStoreTest, EveryKindRoundTripsThroughTheFileExactly) {
    const std::vector<int32_t> ints = {0, -1, 1, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()};
    // 0.1 and 1/3 have no exact binary form, so the file must carry enough digits to restore the
    // same bits. Infinity has no number form in JSON and needs a way of its own through the file.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       3.0f,
                                       1.0f / 3.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::infinity()};
    // The last text gives its length because a plain literal would end at the zero byte: 3
    // letters, the zero and 6 letters make 10.
    const std::vector<std::string> texts = {"", "locked", "客服邮箱", "quote \" slash \\ tab \t line \n end",
                                            std::string("nul\0inside", 10)};
    {
        PreferenceStore store(file_, &log_);
        for (size_t i = 0; i < ints.size(); ++i) store.SetInt("int" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i) store.SetFloat("float" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < texts.size(); ++i) store.SetString("text" + std::to_string(i), texts[i]);
        // Kept out of the list above, whose entries are compared bit by bit; here the value only
        // has to come back as some NaN.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        // The second set must replace the int and not stand beside it, since a value with two
        // kinds counts as damage on loading.
        store.SetInt("changed kind", 5);
        store.SetString("changed kind", "now text");
        store.SetString("键 \"odd\"", "value");
        ASSERT_TRUE(store.Flush());
    }

    // The writing store closed with the block above and gave up its lock, so this one opens
    // normally and logs nothing.
    PreferenceStore fresh(file_, &log_);
    EXPECT_TRUE(log_.Lines().empty());
    for (size_t i = 0; i < ints.size(); ++i) {
        const std::string key = "int" + std::to_string(i);
        EXPECT_EQ(fresh.GetInt(key, 77), ints[i]) << key;
        // Reading a key as another kind gives the fallback and doesn't convert: 7.5 could never
        // come from a stored int.
        EXPECT_EQ(fresh.GetFloat(key, 7.5f), 7.5f) << key << " must stay an int";
        EXPECT_EQ(fresh.GetString(key, "fb"), "fb") << key;
    }
    for (size_t i = 0; i < floats.size(); ++i) {
        const std::string key = "float" + std::to_string(i);
        // Compares bit patterns because == would accept 0.0 in place of -0.0.
        EXPECT_EQ(std::bit_cast<uint32_t>(fresh.GetFloat(key, 7.5f)), std::bit_cast<uint32_t>(floats[i])) << key;
        EXPECT_EQ(fresh.GetInt(key, 77), 77) << key << " must stay a float";
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string key = "text" + std::to_string(i);
        EXPECT_EQ(fresh.GetString(key, "fb"), texts[i]) << key;
        EXPECT_EQ(fresh.GetInt(key, 77), 77) << key;
    }
    EXPECT_TRUE(std::isnan(fresh.GetFloat("nan", 7.5f)));
    EXPECT_EQ(fresh.GetString("changed kind"), "now text");
    EXPECT_EQ(fresh.GetInt("changed kind", 77), 77);
    EXPECT_EQ(fresh.GetString("键 \"odd\""), "value");
    EXPECT_FALSE(fresh.HasKey("missing"));
    EXPECT_EQ(fresh.GetInt("missing"), 0);
    EXPECT_EQ(fresh.GetString("missing"), "");
}

TEST_F(PreferenceStoreTest, DeletionsAndOnlyFlushedChangesReachTheFile) {
    PreferenceStore store(file_, &log_);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetString("c", "three");
    ASSERT_TRUE(store.Flush());
    store.DeleteKey("b");
    store.SetInt("a", 10);
    ASSERT_TRUE(store.Flush());
    // Stays in memory only: the readers below load from the file and must not see it.
    store.SetInt("unflushed", 4);

    // Readers opened while `store` lives are read-only and say so in their own log.
    Log readers(false);
    {
        PreferenceStore fresh(file_, &readers);
        EXPECT_EQ(fresh.GetInt("a"), 10);
        EXPECT_FALSE(fresh.HasKey("b"));
        EXPECT_EQ(fresh.GetString("c"), "three");
        EXPECT_FALSE(fresh.HasKey("unflushed"));
    }

    // Must drop the flushed keys and also "unflushed", which the next flush would otherwise write
    // for the first time.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_TRUE(store.Flush());
    PreferenceStore fresh(file_, &readers);
    for (const char* key : {"a", "b", "c", "unflushed"}) EXPECT_FALSE(fresh.HasKey(key)) << key;
    EXPECT_TRUE(log_.Lines().empty());
    // One line from each of the two readers, both opened while store held the lock; store itself
    // logged nothing.
    EXPECT_EQ(readers.Lines().size(), 2u);
}

TEST_F(PreferenceStoreTest, DamagedFileIsLoggedOnceAndKeptAside) {
    // Each entry breaks one rule of the format. 2147483648 is one above the largest 32-bit int,
    // and 1e39 fits a double but not a float, whose limit is about 3.4e38. In the last entry "a"
    // is valid, yet it must not load either: one bad value rejects the whole file.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"truncated", R"({"version":1,"values":{"a":{"int":3})"},
        {"not an object", "[1,2,3]"},
        {"no version", R"({"values":{}})"},
        {"future version", R"({"version":2,"values":{}})"},
        {"values not an object", R"({"version":1,"values":[]})"},
        {"bare value", R"({"version":1,"values":{"a":3}})"},
        {"two kinds", R"({"version":1,"values":{"a":{"int":3,"float":3.0}}})"},
        {"unknown kind", R"({"version":1,"values":{"a":{"bool":true}}})"},
        {"int beyond 32 bits", R"({"version":1,"values":{"a":{"int":2147483648}}})"},
        {"fractional int", R"({"version":1,"values":{"a":{"int":1.5}}})"},
        {"float beyond range", R"({"version":1,"values":{"a":{"float":1e39}}})"},
        {"text not a string", R"({"version":1,"values":{"a":{"text":5}}})"},
        {"one bad value among good ones", R"({"version":1,"values":{"a":{"int":1},"z":{"bool":1}}})"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // A folder for each case keeps the ".damaged" copies of different cases apart.
        const fs::path file = root_ / name / "prefs.json";
        WriteBytes(file, bytes);
        Log log(false);

        PreferenceStore store(file, &log);
        EXPECT_FALSE(store.HasKey("a"));
        // Asserted, not just expected, because the next line reads the first entry.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(file.string()), std::string::npos) << log.Lines()[0];
        EXPECT_FALSE(fs::exists(file));
        // On a path, += adds plain text without a separator, giving "prefs.json.damaged". It works
        // on a copy, so file keeps its value.
        EXPECT_EQ(ReadBytes(fs::path(file) += ".damaged"), bytes);

        // After moving the damaged file aside the store is empty but still writable, and its next
        // flush must leave the kept copy alone.
        store.SetInt("b", 1);
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(PreferenceStore(file).GetInt("b"), 1);
        EXPECT_EQ(ReadBytes(fs::path(file) += ".damaged"), bytes);
    }
}

TEST_F(PreferenceStoreTest, DamagedFileNeverReplacesAnEarlierDamagedCopy) {
    WriteBytes(fs::path(file_) += ".damaged", "first");
    WriteBytes(fs::path(file_) += ".damaged.1", "second");
    // Not JSON, so opening the store must move it aside. ".damaged" and ".damaged.1" are taken,
    // which leaves ".damaged.2" as the first free name.
    WriteBytes(file_, "third");

    PreferenceStore store(file_, &log_);
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_TRUE(log_.Contains((fs::path(file_) += ".damaged.2").string()));
    EXPECT_EQ(ReadBytes(fs::path(file_) += ".damaged"), "first");
    EXPECT_EQ(ReadBytes(fs::path(file_) += ".damaged.1"), "second");
    EXPECT_EQ(ReadBytes(fs::path(file_) += ".damaged.2"), "third");
}

// Drops to an unprivileged user while alive when the tests run as root, who may write anywhere.
class UnprivilegedScope {
public:
    // Changes only the effective ids, so the real user stays root and the destructor can switch
    // back. The group goes first because after the user is dropped the process may no longer
    // change its group.
    UnprivilegedScope() {
        if (::geteuid() != 0) return;
        const passwd* nobody = ::getpwnam("nobody");
        const uid_t uid = nobody ? nobody->pw_uid : 65534;
        const gid_t gid = nobody ? nobody->pw_gid : 65534;
        dropped_ = ::setegid(gid) == 0 && ::seteuid(uid) == 0;
    }
    ~UnprivilegedScope() {
        if (!dropped_) return;
        // The reverse order of the constructor: the user comes back first, as only root may then
        // restore the group.
        EXPECT_EQ(::seteuid(0), 0);
        EXPECT_EQ(::setegid(0), 0);
    }
    // True if the tests already run as an ordinary user or the drop worked. As root the permission
    // bits wouldn't bind, and the tests that use this would prove nothing.
    bool Ok() const { return dropped_ || ::geteuid() != 0; }

private:
    bool dropped_ = false;
};

TEST_F(PreferenceStoreTest, FailedFlushReturnsFalseAndKeepsThePreviousFile) {
    PreferenceStore store(file_, &log_);
    store.SetInt("level", 1);
    ASSERT_TRUE(store.Flush());
    const std::string before = ReadBytes(file_);

    // mkdtemp makes the folder for its owner alone. The dropped user needs the execute bit here to
    // reach the file's folder at all.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // No one has write permission here, so no file can be created in the folder or renamed into
    // place.
    fs::permissions(file_.parent_path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_exec |
                                             fs::perms::others_exec);
    store.SetInt("level", 2);
    {
        UnprivilegedScope unprivileged;
        ASSERT_TRUE(unprivileged.Ok());
        // The failure has to leave both the file and the pending change intact. The checks below
        // look at the old value on disk, and the later flush shows that the new one wasn't
        // forgotten.
        EXPECT_FALSE(store.Flush());
    }
    // Write permission comes back only after the scope has ended, as the owner of the folder may
    // be root.
    fs::permissions(file_.parent_path(), fs::perms::owner_all, fs::perm_options::add);

    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_TRUE(log_.Contains(file_.string()));
    EXPECT_EQ(ReadBytes(file_), before);
    EXPECT_EQ(PreferenceStore(file_).GetInt("level"), 1);

    // The store still holds the change and writes it once the folder is writable again.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(file_).GetInt("level"), 2);
}

TEST_F(PreferenceStoreTest, UnreadableFileIsLoggedAndNeverReplaced) {
    {
        // Lives in its own block so that its lock is gone before the next store opens the same
        // file.
        PreferenceStore store(file_);
        store.SetInt("level", 7);
        ASSERT_TRUE(store.Flush());
    }
    const std::string before = ReadBytes(file_);
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // Renaming over a file needs write permission on the folder, not on the file. With the folder
    // open to everyone the system would allow a replacement, so the refusal below must come from
    // the store itself.
    fs::permissions(file_.parent_path(), fs::perms::all);
    fs::permissions(file_, fs::perms::none);
    {
        UnprivilegedScope unprivileged;
        ASSERT_TRUE(unprivileged.Ok());
        PreferenceStore store(file_, &log_);
        // The store starts without the old value because it couldn't read it. Flushing now would
        // replace level 7 with level 1, which is why Flush must refuse.
        EXPECT_FALSE(store.HasKey("level"));
        store.SetInt("level", 1);
        EXPECT_FALSE(store.Flush());
    }
    // Must come before ReadBytes, which would otherwise get an empty string when the tests don't
    // run as root.
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(log_.Lines().size(), 2u);  // one for the read, one for the refused flush
    EXPECT_TRUE(log_.Contains(file_.string()));
    EXPECT_EQ(ReadBytes(file_), before);
}

// The key of value i in a kill round, e.g. "r3.k17".
std::string RoundKey(int round, int i) {
    std::string key = "r";
    key += std::to_string(round);
    key += ".k";
    key += std::to_string(i);
    return key;
}

// A child process sets key i = i and flushes after each, reporting every finished flush through a
// pipe; it is killed at a random point. Every reported key must then read back from a file that
// parses. Each round's child first loads what the earlier rounds left, so their keys must
// survive too.
TEST_F(PreferenceStoreTest, KillMidFlushNeverLosesFlushedKeys) {
    constexpr int kRounds = 30;
    // The fixed seed repeats the same choices in each run, though the timing of the processes
    // still varies.
    std::mt19937 random(20240611u);
    // The highest index reported in each round. With -1, for none, the checking loop below runs
    // zero times.
    std::vector<int> lastReported(kRounds, -1);

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            // The child of the round before was killed without closing its store. Its lock must
            // have ended with its process, or this store would be read-only and the first flush
            // would lead to exit code 3.
            PreferenceStore store(file_, nullptr);
            for (int32_t i = 0; i < 1000000; ++i) {
                store.SetInt(RoundKey(round, i), i);
                // _exit ends the child at once, without running the test framework's exit code
                // that it inherited through the fork.
                if (!store.Flush()) ::_exit(3);
                // Sent only after Flush returned true, so each number the parent reads stands for
                // a key that must be in the file. Writes this small go into a pipe whole, so the
                // parent never sees half a number.
                if (::write(channel[1], &i, sizeof i) != sizeof i) ::_exit(4);
            }
            ::_exit(0);
        }
        ::close(channel[1]);

        const int killAfter = std::uniform_int_distribution<int>(1, 30)(random);
        int reported = 0;
        int32_t value = 0;
        // The parent has closed its own write end, so read returns 0 once the child is gone, and
        // neither this loop nor the one after the kill can wait forever.
        while (reported < killAfter && ::read(channel[0], &value, sizeof value) == sizeof value) {
            ++reported;
            lastReported[round] = value;
        }
        // Spin a random while so the kill lands at different points of the next flush.
        [[maybe_unused]] volatile int sink = 0;
        for (int spin = std::uniform_int_distribution<int>(0, 200000)(random); spin > 0; --spin) sink = spin;
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting comes before the rest of the pipe is read: the child is dead by then, so the
        // pipe holds everything it ever reported, including flushes finished after the last read
        // above.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        while (::read(channel[0], &value, sizeof value) == sizeof value) lastReported[round] = value;
        ::close(channel[0]);
        // A child that exits with 3 or 4 had a failed flush or pipe write, so the round would
        // prove nothing about a kill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended by itself, status "
                                                                        << status;
        // Reports count up from 0, so after killAfter of them the last is at least one less: 5
        // reports end with 4.
        ASSERT_GE(lastReported[round], killAfter - 1);

        // Parses the raw bytes before a store opens the file, since the store would move a damaged
        // file aside and start empty.
        try {
            EXPECT_EQ(nlohmann::json::parse(ReadBytes(file_)).at("version"), 1);
        } catch (const nlohmann::json::exception& e) {
            FAIL() << "the file does not parse after the kill: " << e.what();
        }
        // Closes at the end of each round. If it lived on, it would hold the lock and the next
        // child couldn't flush.
        PreferenceStore store(file_, &log_);
        EXPECT_TRUE(log_.Lines().empty()) << log_.Lines().front();
        // Goes back over every round so far. If round 2 last reported 12, keys r2.k0 to r2.k12
        // must still be there after each later kill.
        for (int r = 0; r <= round; ++r) {
            for (int i = 0; i <= lastReported[r]; ++i) {
                ASSERT_EQ(store.GetInt(RoundKey(r, i), -1), i) << RoundKey(r, i);
            }
        }
    }
    EXPECT_FALSE(fs::exists(fs::path(file_) += ".damaged"));
}

TEST_F(PreferenceStoreTest, ASecondStoreOnAHeldFileReadsButNeverWrites) {
    PreferenceStore holder(file_, &log_);
    holder.SetInt("gems", 5);
    ASSERT_TRUE(holder.Flush());
    {
        Log log(false);
        // The refusal to write is decided on opening: the store still loads the flushed values,
        // but logs one line and reports itself read-only.
        PreferenceStore second(file_, &log);
        EXPECT_TRUE(second.IsReadOnly());
        EXPECT_EQ(second.GetInt("gems"), 5);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("in use by another program"), std::string::npos) << log.Lines()[0];
        second.SetInt("gems", 99);
        // Returns false and adds the second line to the log, while the 99 stays in this store's
        // memory.
        EXPECT_FALSE(second.Flush());
        EXPECT_EQ(log.Lines().size(), 2u);
    }
    // The holder keeps its lock across its own flushes, which replace the file each time.
    holder.SetInt("gems", 6);
    ASSERT_TRUE(holder.Flush());
    // An unnamed store closes at the end of its statement. Both of these must find the lock taken
    // and still read the newest value, 6.
    EXPECT_TRUE(PreferenceStore(file_, &log_).IsReadOnly());
    EXPECT_EQ(PreferenceStore(file_, &log_).GetInt("gems"), 6);
}

TEST_F(PreferenceStoreTest, TheLockIsFreeOnceItsHolderCloses) {
    { PreferenceStore(file_, &log_).Flush(); }
    // The store on the line above flushed and closed within one statement, so the lock must be
    // free here. The empty log at the end confirms that neither store was refused.
    PreferenceStore next(file_, &log_);
    EXPECT_FALSE(next.IsReadOnly());
    next.SetInt("a", 1);
    EXPECT_TRUE(next.Flush());
    EXPECT_TRUE(log_.Lines().empty());
}

// Three programs start on one folder at once and flush as fast as they can: exactly one of them
// owns the store and every one of its flushes lands; the others are read-only from their first
// flush on; the file always parses and no temporary file is left.
TEST_F(PreferenceStoreTest, ProgramsFlushingOneStoreAtOnceNeverDamageIt) {
    constexpr int kPrograms = 3;
    constexpr int kFlushes = 150;
    std::vector<pid_t> children;
    for (int p = 0; p < kPrograms; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log quiet(false);
            PreferenceStore store(file_, &quiet);
            int landed = 0;
            for (int i = 0; i < kFlushes; ++i) {
                // Each program sets a key of its own, p0, p1 or p2, so the final file shows whose
                // flushes landed.
                store.SetInt(std::string("p").append(std::to_string(p)), i);
                if (store.Flush()) ++landed;
            }
            // 0: owned and every flush landed; 1: read-only and none landed; 2: anything else.
            ::_exit(landed == kFlushes ? 0 : (landed == 0 && store.IsReadOnly() ? 1 : 2));
        }
        children.push_back(child);
    }
    int owners = 0;
    int readers = 0;
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child ended by a signal has no exit code to judge, so it fails the test here.
        ASSERT_TRUE(WIFEXITED(status));
        const int code = WEXITSTATUS(status);
        ASSERT_NE(code, 2);
        (code == 0 ? owners : readers)++;
    }
    EXPECT_EQ(owners, 1);
    EXPECT_EQ(readers, kPrograms - 1);

    PreferenceStore store(file_, &log_);
    // The message is built only when the check fails, so front is never called on an empty log.
    EXPECT_TRUE(log_.Lines().empty()) << log_.Lines().front();
    int written = 0;
    for (int p = 0; p < kPrograms; ++p) {
        const std::string key = std::string("p").append(std::to_string(p));
        if (store.HasKey(key)) {
            ++written;
            // The owner counted from 0, so its last flush must have left 149.
            EXPECT_EQ(store.GetInt(key), kFlushes - 1);
        }
    }
    EXPECT_EQ(written, 1);
    for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
        // Any other name in the folder would be something a store left behind.
        EXPECT_EQ(entry.path().filename(), "prefs.json");
    }
}

TEST_F(PreferenceStoreTest, ALinkIsFollowedAndStaysALink) {
    const fs::path real = root_ / "elsewhere" / "real.json";
    fs::create_directories(real.parent_path());
    fs::create_directories(file_.parent_path());
    // A relative target is resolved from the link's own folder, so "..", from "ragfield", leads to
    // the root and on to "elsewhere".
    fs::create_symlink(fs::path("..") / "elsewhere" / "real.json", file_);  // dangling until the first flush
    {
        PreferenceStore store(file_, &log_);
        store.SetInt("level", 3);
        ASSERT_TRUE(store.Flush());
        // The first flush creates the target and the second replaces an existing file, so the link
        // must survive both cases.
        store.SetInt("level", 4);
        ASSERT_TRUE(store.Flush());
    }
    // symlink_status looks at the link itself; plain status would follow it and report a regular
    // file.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file_)));
    EXPECT_EQ(PreferenceStore(real).GetInt("level"), 4);
    EXPECT_EQ(PreferenceStore(file_).GetInt("level"), 4);
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PreferenceStoreTest, SomethingThatIsNotARegularFileIsNeverOpenedNorReplaced) {
    fs::create_directories(file_.parent_path());
    const fs::path pipe = root_ / "ragfield" / "pipe.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path folder = root_ / "ragfield" / "folder.json";
    fs::create_directories(folder);
    for (const fs::path& path : {pipe, folder}) {
        SCOPED_TRACE(path.string());
        Log log(false);
        PreferenceStore store(path, &log);  // a pipe would block an ordinary open
        store.SetInt("a", 1);
        EXPECT_FALSE(store.Flush());
        // One line for the refused load and one for the refused flush. The checks after the loop
        // show that neither object was replaced.
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_NE(log.Lines()[0].find("not a regular file"), std::string::npos) << log.Lines()[0];
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(PreferenceStoreTest, HostileFilesAreDamagedWithOneShortLine) {
    // 200000 nested brackets could use up the stack of a parser that calls itself for each level.
    // The escapes in the third key become a real line break and escape character once parsed, and
    // the 5000 digits would make a very long line if the message quoted them whole.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"deep", std::string(200000, '[') + std::string(200000, ']')},
        {"deep object", R"({"version":1,"values":{"a":)" + std::string(100, '[') + std::string(100, ']') + "}}"},
        {"control characters in a key", "{\"version\":1,\"values\":{\"a\\nb\\u001b[2J\":{\"bool\":1}}}"},
        {"huge number", R"({"version":1e400,"values":{}})"},
        {"version of another kind", R"({"version":[)" + std::string(5000, '1') + R"(],"values":{}})"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const fs::path file = root_ / name / "prefs.json";
        WriteBytes(file, bytes);
        Log log(false);
        PreferenceStore store(file, &log);
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0];
        EXPECT_LT(line.size(), 600u) << line;
        // The cast matters where char is signed: bytes of non-ASCII text would be negative there
        // and fail the check.
        for (const char c : line) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << line;
        EXPECT_EQ(ReadBytes(fs::path(file) += ".damaged"), bytes);
    }
}

TEST_F(PreferenceStoreTest, DefaultFileFollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string home;
        fs::path expected;
    };
    // Only an absolute XDG_DATA_HOME counts. Unset, empty and relative values all lead to the
    // folder under HOME.
    const std::vector<Case> cases = {
        {"/data/xdg", "/home/p", "/data/xdg/ragfield/prefs.json"},
        {std::nullopt, "/home/p", "/home/p/.local/share/ragfield/prefs.json"},
        {"", "/home/p", "/home/p/.local/share/ragfield/prefs.json"},
        {"relative/dir", "/home/p", "/home/p/.local/share/ragfield/prefs.json"},
    };
    // Copies the text, since the pointer from getenv may not survive a later setenv. An unset
    // variable stays distinct from an empty one, so restore can unset it again.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) {
            ::setenv(name, v->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    };
    const auto oldXdg = saved("XDG_DATA_HOME");
    const auto oldHome = saved("HOME");
    for (const Case& c : cases) {
        restore("XDG_DATA_HOME", c.xdg);
        ::setenv("HOME", c.home.c_str(), 1);
        // Expected, not asserted: a failed case must not leave the test before the variables,
        // which the whole process shares, are put back.
        EXPECT_EQ(PreferenceStore::DefaultFile(), c.expected) << c.xdg.value_or("(unset)");
    }
    restore("XDG_DATA_HOME", oldXdg);
    restore("HOME", oldHome);
}

}  // namespace
}  // namespace rf
