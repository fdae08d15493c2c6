// The rules of a save, checked against the system's own answer to whether the saver may write a
// file: random chains of symbolic links to targets of every kind, owned by the saver, another user
// or root, with ACLs, attributes and hard links, in ordinary, sticky, shared and read-only folders,
// saved by root and by a user. A save succeeds exactly when it is permitted; a success leaves the
// new bytes with everything else of the file kept, a failure changes nothing, no temporary file stays.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "machine/file_replace.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

const std::string kOld = "1\r\n2\r\n3\r\n4\r\n";
// A longer and a shorter save, so that a rewrite in place both grows and cuts the file.
const std::string kNewBytes[] = {"5000\r\n6000\r\n+-*:\r\n800\r\n", "9\r\n9\r\n\r\n9\r\n"};

enum class Role { Saver, Other, Root };
enum class Group { Savers, Shared, Foreign, RootGroup };

// Who plays each role: as root, three users and the groups between them; as a user, that user alone.
struct Cast {
    bool asRoot = ::geteuid() == 0;
    uid_t uid(Role r) const {
        if (!asRoot) return ::geteuid();
        return r == Role::Saver ? 42001 : r == Role::Other ? 42002 : 0;
    }
    gid_t gid(Group g) const {
        if (!asRoot) return ::getegid();
        constexpr gid_t kGroups[] = {42001, 42010, 42011, 0};
        return kGroups[static_cast<int>(g)];
    }
    // The saver is in its own group and the shared one.
    std::vector<unsigned> saverGroups() const { return {gid(Group::Savers), gid(Group::Shared)}; }
};

struct Folder {
    const char* name;
    Role owner;
    Group group;
    mode_t mode;
};
constexpr Folder kFolders[] = {
    {"own", Role::Saver, Group::Savers, 0755},    {"others", Role::Other, Group::Foreign, 0755},
    {"sticky", Role::Root, Group::RootGroup, 01777}, {"locked", Role::Saver, Group::Savers, 0555},
    {"shared", Role::Root, Group::Shared, 02775},
};

enum class Kind { Regular, HardLinked, Folder, Fifo, Device, Missing };
constexpr const char* kKindNames[] = {"regular", "hard-linked", "folder", "FIFO", "device", "missing"};

struct Link {
    size_t folder;
    Role owner;
    bool absolute;
};

struct Scenario {
    Kind kind = Kind::Regular;
    size_t folder = 0;
    Role owner = Role::Saver;
    Group group = Group::Savers;
    mode_t mode = 0644;
    std::string acl;  // the saver's named ACL entry ("rw-", "r--"), empty for none
    bool attribute = false;
    std::vector<Link> links;
    size_t newBytes = 0;
};

std::string describe(const Scenario& s) {
    static const char* roles[] = {"saver", "other", "root"};
    std::ostringstream out;
    out << kKindNames[static_cast<int>(s.kind)] << " in " << kFolders[s.folder].name << ", owner "
        << roles[static_cast<int>(s.owner)] << ", group " << static_cast<int>(s.group) << ", mode " << std::oct
        << s.mode << std::dec << (s.acl.empty() ? "" : ", ACL u:saver:" + s.acl) << (s.attribute ? ", attribute" : "")
        << ", new bytes " << s.newBytes;
    for (const Link& l : s.links)
        out << "; link in " << kFolders[l.folder].name << " by " << roles[static_cast<int>(l.owner)]
            << (l.absolute ? " (absolute)" : "");
    return out.str();
}

Scenario randomScenario(std::mt19937& draw) {
    const auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(draw); };
    constexpr mode_t kModes[] = {0644, 0664, 0666, 0600, 0640, 0660, 0444, 0400, 0000, 0622};
    Scenario s;
    // Mostly files that can be saved, so that successes are as many as refusals.
    constexpr Kind kKinds[] = {Kind::Regular, Kind::Regular, Kind::Regular, Kind::Regular, Kind::HardLinked,
                               Kind::HardLinked, Kind::Missing, Kind::Folder, Kind::Fifo, Kind::Device};
    s.kind = kKinds[pick(std::size(kKinds))];
    s.folder = pick(std::size(kFolders));
    s.owner = static_cast<Role>(pick(3));
    s.group = static_cast<Group>(pick(4));
    s.mode = kModes[pick(std::size(kModes))];
    s.acl = std::vector<std::string>{"", "", "rw-", "r--"}[pick(4)];
    s.attribute = pick(3) == 0;
    s.links.resize(pick(4));
    constexpr Role kLinkOwners[] = {Role::Saver, Role::Saver, Role::Root, Role::Other};
    for (Link& l : s.links) l = {pick(std::size(kFolders)), kLinkOwners[pick(4)], pick(2) == 0};
    s.newBytes = pick(2);
    return s;
}

// What a test can tell about an entry, the inode aside (a replacement changes it).
struct Entry {
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    nlink_t links = 0;
    std::string bytes;  // a file's contents, a link's target
    std::map<std::string, std::string> attributes;
    ino_t inode = 0;
    bool operator==(const Entry& o) const {
        return mode == o.mode && uid == o.uid && gid == o.gid && links == o.links && bytes == o.bytes &&
               attributes == o.attributes;
    }
};

std::ostream& operator<<(std::ostream& out, const Entry& e) {
    out << std::oct << e.mode << std::dec << " " << e.uid << ":" << e.gid << " links " << e.links << " [" << e.bytes << "]";
    for (const auto& [name, value] : e.attributes) out << " " << name << "(" << value.size() << ")";
    return out;
}

std::map<std::string, std::string> attributesOf(const fs::path& p) {
    std::map<std::string, std::string> attributes;
    std::string names(4096, '\0');
    const ssize_t n = ::llistxattr(p.c_str(), names.data(), names.size());
    for (size_t at = 0; n > 0 && at < static_cast<size_t>(n); at += std::strlen(names.data() + at) + 1) {
        const char* name = names.data() + at;
        std::string value(4096, '\0');
        const ssize_t size = ::lgetxattr(p.c_str(), name, value.data(), value.size());
        attributes[name] = size >= 0 ? value.substr(0, static_cast<size_t>(size)) : "?";
    }
    return attributes;
}

Entry entryOf(const fs::path& p) {
    struct stat info {};
    Entry e;
    if (::lstat(p.c_str(), &info) != 0) return e;
    e = {info.st_mode, info.st_uid, info.st_gid, info.st_nlink, "", {}, info.st_ino};
    if (S_ISLNK(info.st_mode)) e.bytes = fs::read_symlink(p).string();
    if (S_ISREG(info.st_mode)) {
        std::ifstream in(p, std::ios::binary);
        e.bytes.assign(std::istreambuf_iterator<char>(in), {});
        e.attributes = attributesOf(p);
    }
    return e;
}

// Every folder of the case and everything in it.
std::map<std::string, Entry> snapshot(const fs::path& base) {
    std::map<std::string, Entry> entries;
    for (const Folder& f : kFolders) {
        entries[f.name] = entryOf(base / f.name);
        for (const auto& e : fs::directory_iterator(base / f.name))
            entries[std::string(f.name) + "/" + e.path().filename().string()] = entryOf(e.path());
    }
    return entries;
}

bool setAcl(const fs::path& p, const std::string& text) {
    acl_t acl = ::acl_from_text(text.c_str());
    const bool set = acl && ::acl_set_file(p.c_str(), ACL_TYPE_ACCESS, acl) == 0;
    if (acl) ::acl_free(acl);
    return set;
}

// The case's folders and files, as root or as the user; returns the path the save is given.
fs::path build(const fs::path& base, const Scenario& s, const Cast& cast) {
    fs::create_directory(base);
    for (const Folder& f : kFolders) {
        fs::create_directory(base / f.name);
        EXPECT_EQ(::chown((base / f.name).c_str(), cast.uid(f.owner), cast.gid(f.group)), 0);
    }
    const fs::path target = s.kind == Kind::Device ? fs::path("/dev/null") : base / kFolders[s.folder].name / "t.set";
    if (s.kind == Kind::Regular || s.kind == Kind::HardLinked) {
        std::ofstream(target, std::ios::binary) << kOld;
        EXPECT_EQ(::chown(target.c_str(), cast.uid(s.owner), cast.gid(s.group)), 0);
        EXPECT_EQ(::chmod(target.c_str(), s.mode), 0);
        if (s.kind == Kind::HardLinked) fs::create_hard_link(target, target.parent_path() / "t.link");
        const std::string saverEntry = "u:" + std::to_string(cast.uid(Role::Saver)) + ":" + s.acl;
        if (!s.acl.empty()) {
            EXPECT_TRUE(setAcl(target, "u::rw-," + saverEntry + ",g::r--,m::rw-,o::r--"));
        }
        if (s.attribute) {
            EXPECT_EQ(::setxattr(target.c_str(), "user.klasse", "4b", 2, 0), 0);
        }
    } else if (s.kind == Kind::Folder) {
        fs::create_directory(target);
    } else if (s.kind == Kind::Fifo) {
        EXPECT_EQ(::mkfifo(target.c_str(), 0666), 0);
    }
    fs::path next = target;
    for (size_t j = s.links.size(); j-- > 0;) {
        const Link& l = s.links[j];
        const fs::path link = base / kFolders[l.folder].name / ("l" + std::to_string(j));
        const bool relative = !l.absolute && next.string().starts_with(base.string());
        fs::create_symlink(relative ? ".." / next.lexically_relative(base) : next, link);
        EXPECT_EQ(::lchown(link.c_str(), cast.uid(l.owner), cast.gid(Group::RootGroup)), 0);
        next = link;
    }
    // Last, so that files could be made in a read-only folder.
    for (const Folder& f : kFolders) fs::permissions(base / f.name, fs::perms(f.mode));
    return next;
}

// The system's answers, asked as the saver: may it read and write the file (the game reads it at
// the start), may it make files in the folder?
bool mayAccess(const fs::path& p, int access) { return ::faccessat(AT_FDCWD, p.c_str(), access, AT_EACCESS) == 0; }

// Whether the save is permitted, from the rules and the system's answers alone.
bool permitted(const fs::path& base, const Scenario& s, const Cast& cast, uid_t saver) {
    const fs::path folder = base / kFolders[s.folder].name;
    const bool exists = s.kind != Kind::Missing;
    const uid_t owner = s.kind == Kind::Device ? 0 : cast.uid(s.owner);
    for (const Link& l : s.links) {
        const uid_t linkOwner = cast.uid(l.owner);
        if (linkOwner != saver && linkOwner != 0 && !(exists && linkOwner == owner)) return false;
    }
    if (!exists) return s.links.empty() && mayAccess(folder, W_OK);
    if (s.kind != Kind::Regular && s.kind != Kind::HardLinked) return false;
    // The mode as the file has it: an ACL's mask is its group bits.
    struct stat info {};
    if (::stat((folder / "t.set").c_str(), &info) != 0 || (info.st_mode & 0222) == 0) return false;
    if (!mayAccess(folder / "t.set", R_OK | W_OK)) return false;
    const bool replaceable = owner == saver && s.kind == Kind::Regular && s.acl.empty() && !s.attribute;
    return !replaceable || mayAccess(folder, W_OK);
}

// The world as it must be after a successful save: the bytes new in the file and its hard links,
// or a new file of the saver's.
std::map<std::string, Entry> afterSuccess(std::map<std::string, Entry> world, const Scenario& s, const Cast& cast,
                                          uid_t saver, gid_t saverGroup) {
    const std::string name = std::string(kFolders[s.folder].name) + "/t.set";
    const std::string& bytes = kNewBytes[s.newBytes];
    if (s.kind == Kind::Missing) {
        const Folder& f = kFolders[s.folder];
        const gid_t group = (f.mode & S_ISGID) ? cast.gid(f.group) : saverGroup;
        world[name] = Entry{S_IFREG | 0644, saver, group, 1, bytes, {}, 0};
        return world;
    }
    const ino_t inode = world[name].inode;
    for (auto& [path, entry] : world)
        if (entry.inode == inode && S_ISREG(entry.mode)) entry.bytes = bytes;
    return world;
}

void checkSaves(const Cast& cast, uid_t saver, gid_t saverGroup, const std::vector<unsigned>& groups, unsigned seed) {
    ScratchDir dir;
    std::mt19937 draw(seed);
    for (int n = 0; n < 250; ++n) {
        const Scenario s = randomScenario(draw);
        SCOPED_TRACE(describe(s));
        const fs::path base = dir.path() / ("case" + std::to_string(n));
        const fs::path savePath = build(base, s, cast);
        const std::map<std::string, Entry> before = snapshot(base);
        const std::string name = std::string(kFolders[s.folder].name) + "/t.set";
        const int outcome = runAs(saver, saverGroup, groups, [&] {
            ::umask(022);
            const bool allowed = permitted(base, s, cast, saver);
            // What the game read from the name: the file the system's own walk reaches.
            std::optional<FileIdentity> read;
            struct stat info {};
            if (::stat(savePath.c_str(), &info) == 0 && S_ISREG(info.st_mode))
                read = FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
            const FileError error = replaceFile(savePath, kNewBytes[s.newBytes], read);
            return (allowed ? 1 : 0) | (error ? 0 : 2);
        });
        ASSERT_GE(outcome, 0);
        ASSERT_NE(outcome, 255) << "cannot become the saver";
        const bool allowed = (outcome & 1) != 0;
        const bool saved = (outcome & 2) != 0;
        EXPECT_EQ(saved, allowed);
        const std::map<std::string, Entry> after = snapshot(base);
        const std::map<std::string, Entry> expected = saved ? afterSuccess(before, s, cast, saver, saverGroup) : before;
        EXPECT_EQ(after, expected);
        // Only the saver's own plain file may be a new one; any other keeps its inode.
        const bool replaceable = cast.uid(s.owner) == saver && s.kind == Kind::Regular && s.acl.empty() && !s.attribute;
        if (saved && s.kind != Kind::Missing && !replaceable) {
            EXPECT_EQ(after.at(name).inode, before.at(name).inode);
        }
        for (const Folder& f : kFolders) fs::permissions(base / f.name, fs::perms(0755));
        fs::remove_all(base);
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(SaveRules, ASaveSucceedsExactlyWhenPermittedAndChangesNothingElse) {
    const Cast cast;
    // As a user: the test's own user, or the saver of the cast when the test runs as root.
    checkSaves(cast, cast.uid(Role::Saver), cast.gid(Group::Savers), cast.saverGroups(), 2024);
    if (!cast.asRoot) GTEST_SKIP() << "saves by root and files of other users need root";
    checkSaves(cast, 0, 0, {0}, 4711);
}

// A class file of the teacher's, which the children's group may write and one child also by its
// ACL, with a second name in the teacher's folder: every child's save keeps all of it.
TEST(SaveRules, AClassFileKeepsItsOwnerGroupModeAclAndLinksThroughEverySave) {
    const Cast cast;
    if (!cast.asRoot) GTEST_SKIP() << "a file of another user needs root to make";
    ScratchDir dir;
    const uid_t teacher = 42002;
    const gid_t klasse = cast.gid(Group::Shared);
    fs::create_directory("klasse");
    dir.writeFile("klasse/4b.set", kOld);
    ASSERT_EQ(::chown("klasse/4b.set", teacher, klasse), 0);
    ASSERT_EQ(::chmod("klasse/4b.set", 0664), 0);
    ASSERT_TRUE(setAcl(dir.path() / "klasse/4b.set", "u::rw-,u:42001:rw-,g::rw-,m::rw-,o::r--"));
    fs::create_hard_link("klasse/4b.set", "klasse/archiv.set");
    const Entry before = entryOf(dir.path() / "klasse/4b.set");
    const fs::path file = dir.path() / "klasse/4b.set";
    for (const uid_t child : {42001u, 42003u, 42004u}) {
        SCOPED_TRACE(child);
        const std::string bytes = "1\r\n2\r\n+\r\n" + std::to_string(child) + "\r\n";
        const int status = runAs(child, child, {klasse}, [&] {
            std::optional<FileIdentity> read;
            return replaceFile(file, bytes, read) ? 1 : 0;
        });
        EXPECT_EQ(status, 0);
        Entry expected = before;
        expected.bytes = bytes;
        EXPECT_EQ(entryOf(file), expected);
        EXPECT_EQ(dir.readFile("klasse/archiv.set"), bytes);
        EXPECT_EQ(entryOf(file).inode, before.inode);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator("klasse"), fs::directory_iterator()), 2);
}

}  // namespace
