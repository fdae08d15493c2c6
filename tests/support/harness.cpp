/*
 * Gives tests a private current directory and ways to run code that ends in a failure, writes to
 * stderr or needs another user. ScratchDir enters its directory on construction, and goes back and
 * deletes it on destruction. The current directory belongs to the whole process, so nested objects
 * must end in reverse order.
 */
#include "support/harness.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "app/main_program.h"
#include "machine/failure.h"

namespace fs = std::filesystem;

std::filesystem::path runFolder() { return fs::path(WUPPIKA_RUN_DIR); }

std::string failureMessage(const std::function<void()>& call) {
    try {
        // Only a FatalError becomes a message; other exceptions pass through to the caller.
        call();
    } catch (const FatalError& e) {
        return e.message;
    }
    return "";
}

ScratchDir::ScratchDir() : previous_(fs::current_path()) {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = fs::temp_directory_path() / ("wuppika-test-" + std::to_string(rd()));
        // False means the name is already taken, so another random one is tried, up to 100 times.
        if (fs::create_directory(candidate)) {
            dir_ = candidate;
            break;
        }
    }
    if (dir_.empty()) throw std::runtime_error("no scratch directory");
    fs::current_path(dir_);
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // Leave the directory before deleting it. The error codes are ignored so that the destructor
    // does not throw.
    fs::current_path(previous_, ec);
    fs::remove_all(dir_, ec);
}

void ScratchDir::copyRunFiles(std::initializer_list<std::string> names) const {
    for (const auto& name : names) fs::copy_file(runFolder() / name, dir_ / name, fs::copy_options::overwrite_existing);
}

void ScratchDir::copyAllRunFiles() const {
    for (const auto& entry : fs::directory_iterator(runFolder())) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext == ".fnt" || ext == ".ico" || ext == ".ega" || ext == ".bld" || ext == ".set")
            fs::copy_file(entry.path(), dir_ / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
}

void ScratchDir::writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(dir_ / name, std::ios::binary);
    out << bytes;
}

std::string ScratchDir::readFile(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::pair<int, std::string> runProgramCapturingStderr() {
    testing::internal::CaptureStderr();
    const int status = runMainProgram();
    return {status, testing::internal::GetCapturedStderr()};
}

int runAs(unsigned uid, unsigned gid, const std::vector<unsigned>& groups, const std::function<int()>& call) {
    // Flushed before the fork, so the child does not inherit buffered output that could then
    // appear twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const std::vector<gid_t> ids(groups.begin(), groups.end());
        // The groups and the group id must change first, since setuid gives up the right to change
        // them. When the uid is already the process's own, gid and groups are not applied at all.
        if (uid != ::geteuid() && (::setgroups(ids.size(), ids.data()) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
            ::_exit(255);
        ::_exit(call());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    // A child ended by a signal has no exit status and also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
