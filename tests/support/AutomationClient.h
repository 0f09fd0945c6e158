#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace peekaboo::testing {

// Runs the built program with --headless --automation and talks to it over its standard input and
// output, one JSON line each way, as an outside test suite would. The program's log goes to a file.
class AutomationClient {
  public:
    // `extraArgs` are added after --headless --automation (e.g. "--seed", "3").
    explicit AutomationClient(const std::string& binary, std::vector<std::string> extraArgs = {});
    ~AutomationClient();
    AutomationClient(const AutomationClient&) = delete;
    AutomationClient& operator=(const AutomationClient&) = delete;

    // Sends one line as is and reads one reply line; an empty object when the program has gone.
    nlohmann::json SendRaw(const std::string& line);
    nlohmann::json Send(const nlohmann::json& command) { return SendRaw(command.dump()); }
    nlohmann::json Step(int frames) { return Send({{"cmd", "step"}, {"frames", frames}}); }
    nlohmann::json StepSeconds(double seconds) { return Send({{"cmd", "step"}, {"seconds", seconds}}); }
    nlohmann::json State() { return Send({{"cmd", "state"}}); }
    nlohmann::json Press(const std::string& button) { return Send({{"cmd", "press"}, {"button", button}}); }
    // Steps until the predicate holds on the snapshot or `maxSeconds` of game time pass; returns the
    // last snapshot.
    template <typename Pred>
    nlohmann::json StepUntil(Pred pred, double maxSeconds, int framesPerStep = 5) {
        nlohmann::json s = State();
        for (double t = 0; t < maxSeconds && !pred(s); t += framesPerStep * 0.02) {
            Step(framesPerStep);
            s = State();
        }
        return s;
    }

    // Closes standard input and waits; the exit code.
    int Finish();
    // Sends `signal` with standard input still open and waits; the exit code (-1 when killed by it).
    int Stop(int signal);
    const std::string& dataDir() const { return dataDir_; }
    const std::string& logPath() const { return logPath_; }
    std::string ReadLog() const;

  private:
    int pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffer_;
    std::string dataDir_;
    std::string logPath_;
};

}  // namespace peekaboo::testing
