#pragma once

#include <atomic>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/automation/CommandArgs.h"
#include "engine/core/Log.h"

namespace peekaboo {

class Engine;

// The automation protocol: one JSON command a line in, exactly one JSON reply a line out, in order.
// The game advances only when told (`step`). A command that cannot be carried out replies
// {"ok":false,"error":...} and changes nothing. End of input is a quit.
class AutomationServer {
  public:
    using Reply = nlohmann::ordered_json;
    // A handler fills `reply` (which already holds "ok": true) or calls args.Fail(reason).
    using Handler = std::function<void(CommandArgs& args, Reply& reply)>;

    // The longest `step`, in frames (also for `seconds`).
    static constexpr int kMaxStepFrames = 10'000'000;

    // `startupLog`, when given, holds the lines written before the server existed; the first `log`
    // command returns them.
    explicit AutomationServer(Engine& engine, std::unique_ptr<LogCapture> startupLog = nullptr);

    void Register(const std::string& name, Handler handler);
    // Answers one input line; returns the reply line (no newline).
    std::string HandleLine(const std::string& line);
    // Reads commands until a quit or the end of input; returns the exit code.
    int Run(std::istream& in, std::ostream& out);
    bool quitRequested() const { return quit_; }
    // Read between commands and frames; when it turns true the run quits (a stop signal).
    void SetStopFlag(const std::atomic<bool>* flag) { stopFlag_ = flag; }

    // Advances one frame. Hooks run first, in the order added: held inputs, queued presses.
    void StepFrame();
    void AddFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }
    Engine& engine() { return engine_; }

  private:
    void RegisterCoreCommands();
    bool StopRequested() const { return stopFlag_ && stopFlag_->load(); }

    Engine& engine_;
    std::map<std::string, Handler> handlers_;
    std::vector<std::function<void()>> frameHooks_;
    std::unique_ptr<LogCapture> log_;
    const std::atomic<bool>* stopFlag_ = nullptr;
    bool quit_ = false;
};

}  // namespace peekaboo
