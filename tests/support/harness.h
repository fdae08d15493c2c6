#pragma once
// Test support: a scratch current directory and the delivered files of the run folder.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// A fresh temporary directory that is the current directory for the object's life.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Copies the named files from the run folder into the scratch directory.
    void copyRunFiles(std::initializer_list<std::string> names) const;
    // Copies every delivered file of the run folder (fonts, pictures, settings).
    void copyAllRunFiles() const;
    // Writes a file with the given bytes.
    void writeFile(const std::string& name, const std::string& bytes) const;
    // The bytes of a file in the scratch directory ("" when missing).
    std::string readFile(const std::string& name) const;
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

// The run folder that the build fills with the delivered files.
std::filesystem::path runFolder();

// The message of the FatalError the call ends with; "" when it ends without one.
std::string failureMessage(const std::function<void()>& call);

// Runs the whole program; returns its exit status and what it wrote to stderr.
std::pair<int, std::string> runProgramCapturingStderr();

// Runs the call in a child process as the user (with the groups; as itself when the uid is the
// process's own); returns the call's result, 255 when the child cannot become the user, -1 when
// there is no child.
int runAs(unsigned uid, unsigned gid, const std::vector<unsigned>& groups, const std::function<int()>& call);
