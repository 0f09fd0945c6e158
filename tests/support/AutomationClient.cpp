/*
 * Starts the program as a child process with a pipe on its standard input and another on its
 * standard output, then exchanges newline-ended messages with it. A send blocks until a whole
 * reply line has arrived; bytes read past that line stay in `buffer_` for the next send. Finish
 * and Stop both reap the child and reset `pid_` and the descriptors to -1, so a later call of
 * either returns -1 and a later send returns an empty object.
 */
#include "support/AutomationClient.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace peekaboo::testing {

namespace {
// Keeps the folders of several clients in one process apart; the process id in the name separates
// processes running side by side.
std::atomic<int> counter{0};
}

AutomationClient::AutomationClient(const std::string& binary, std::vector<std::string> extraArgs) {
    auto base = std::filesystem::temp_directory_path() /
                ("peekaboo-auto-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    dataDir_ = (base / "data").string();
    logPath_ = (base / "log.txt").string();
    bool hasDataDir = false;
    for (const auto& a : extraArgs)
        hasDataDir = hasDataDir || a == "--data-dir";

    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    // Without this, writing to a child that has exited would kill the test process; now the write
    // fails and SendRaw returns an empty object. The setting holds for the whole process.
    signal(SIGPIPE, SIG_IGN);
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        int log = open(logPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(log, 2);
        // The child must not keep the write end of its own input, or it would never see end of
        // file when the parent closes its copy.
        close(in[1]);
        close(out[0]);
        std::vector<std::string> args{binary, "--headless", "--automation"};
        if (!hasDataDir) {
            args.push_back("--data-dir");
            args.push_back(dataDir_);
        }
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        // These pointers refer to the strings inside `args`, so they are taken only once that
        // vector has stopped growing.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        // Reached only when execv fails; `_exit` skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    // With the parent's copy of `out[1]` closed, a read returns 0 once the child is gone instead
    // of blocking forever.
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
}

AutomationClient::~AutomationClient() {
    if (pid_ > 0) {
        Finish();
    }
}

nlohmann::json AutomationClient::SendRaw(const std::string& line) {
    if (toChild_ < 0) return nlohmann::json::object();
    std::string msg = line + "\n";
    if (write(toChild_, msg.data(), msg.size()) != static_cast<ssize_t>(msg.size()))
        return nlohmann::json::object();
    for (;;) {
        // The buffer is searched before reading, as a reply may come in pieces or already be there
        // from an earlier read.
        auto nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            std::string reply = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            // Parsing does not throw: a malformed line comes back under the key "unparsable" so a
            // test can show it.
            auto j = nlohmann::json::parse(reply, nullptr, false);
            return j.is_discarded() ? nlohmann::json{{"unparsable", reply}} : j;
        }
        char chunk[65536];
        ssize_t n = read(fromChild_, chunk, sizeof chunk);
        if (n <= 0) return nlohmann::json::object();
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

int AutomationClient::Stop(int signal) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    for (int* fd : {&toChild_, &fromChild_}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int AutomationClient::Finish() {
    if (pid_ <= 0) return -1;
    // End of input is what tells the child to quit, so this must precede waitpid or both sides
    // would wait on each other. The output pipe stays open until the child has ended, so its last
    // writes still have a reader.
    if (toChild_ >= 0) close(toChild_);
    toChild_ = -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    if (fromChild_ >= 0) close(fromChild_);
    fromChild_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string AutomationClient::ReadLog() const {
    std::ifstream f(logPath_);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

}  // namespace peekaboo::testing
