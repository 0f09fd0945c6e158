/*
 * Answers JSON commands line by line and moves the game on only when a command asks for it. Run
 * reads a line, HandleLine parses it and finds the handler by its "cmd" name, and the handler
 * either fills the reply or records a failure in its CommandArgs, which then replaces the reply.
 * The core commands are registered in the constructor, and others join through Register before
 * commands arrive. Frames go through StepFrame, so input hooks act just before the engine runs. A
 * quit command, a quit inside the game, a stop signal and the end of input all leave Run through
 * the same engine quit.
 */
#include "app/automation/AutomationServer.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <iterator>
#include <limits>
#include <ostream>

#include <fmt/format.h>

#include "engine/core/JsonReader.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Preferences.h"
#include "game/data/UserData.h"

namespace peekaboo {

namespace {

// A command line is small; these leave room for a long stored text set through "prefs".
const JsonLimits kCommandLimits = [] {
    JsonLimits limits;
    limits.maxBytes = 1024 * 1024;
    limits.maxDepth = 16;
    limits.maxItems = 10'000;
    limits.maxValues = 100'000;
    return limits;
}();

// Visits each stored value so that it keeps its own type in the JSON. The key is captured as &k =
// key because C++17 lambdas cannot capture a structured binding by name.
nlohmann::ordered_json PrefsJson() {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : Preferences::All()) {
        std::visit([&, &k = key](const auto& v) { out[k] = v; }, value);
    }
    return out;
}

}  // namespace

// Without a start-up log the capture is made here, so `log` then knows nothing of earlier lines.
AutomationServer::AutomationServer(Engine& engine, std::unique_ptr<LogCapture> startupLog)
    : engine_(engine), log_(startupLog ? std::move(startupLog) : std::make_unique<LogCapture>()) {
    RegisterCoreCommands();
}

// A second registration under the same name replaces the first, core commands included, since
// those are registered first.
void AutomationServer::Register(const std::string& name, Handler handler) {
    handlers_[name] = std::move(handler);
}

// A hook must not add another hook while it runs: the vector could reallocate under this loop.
void AutomationServer::StepFrame() {
    for (auto& hook : frameHooks_)
        hook();
    engine_.RunFrame();
}

std::string AutomationServer::HandleLine(const std::string& line) {
    // Builds a fresh reply, so nothing a handler wrote before failing gets out. The indent of -1
    // keeps the reply on one line, and invalid UTF-8 is replaced where dump would otherwise throw.
    auto fail = [](const std::string& reason) {
        Reply r;
        r["ok"] = false;
        r["error"] = reason;
        return r.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    ReadResult<nlohmann::json> parsed = JsonReader::Parse(line, kCommandLimits);
    if (!parsed) return fail("malformed JSON: " + parsed.error());
    const nlohmann::json& command = *parsed;
    if (!command.is_object()) return fail("a command must be a JSON object");
    // contains must come first: operator[] on a const object has undefined behaviour for a missing
    // key.
    if (!command.contains("cmd") || !command["cmd"].is_string()) return fail("missing string field \"cmd\"");
    const std::string name = command["cmd"].get<std::string>();
    auto it = handlers_.find(name);
    if (it == handlers_.end()) return fail("unknown command \"" + name + "\"");
    CommandArgs args(command);
    Reply reply;
    reply["ok"] = true;
    it->second(args, reply);
    // Handlers return nothing, so a failure shows only in args; it is checked after the call and
    // the half-filled reply is dropped.
    if (!args.ok()) return fail(args.error());
    return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int AutomationServer::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // A stop signal interrupts the wait for input (and a long step), and ends the run as a quit does.
    while (!quit_ && !StopRequested() && std::getline(in, line)) {
        // A blank line, or a lone carriage return, gets no reply at all, so a client must not wait
        // for one.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << HandleLine(line) << '\n';
        // The other side may wait for this reply before it sends more, so it cannot stay in the
        // buffer.
        out.flush();
        // The game can quit by itself during a step; its reply is still written before the loop
        // ends.
        if (engine_.quitRequested()) quit_ = true;
    }
    if (StopRequested()) Log::Info("Stop signal: quitting");
    // End of input is the same as a quit.
    engine_.Quit();
    return 0;
}

void AutomationServer::RegisterCoreCommands() {
    Register("step", [this](CommandArgs& args, Reply& reply) {
        int frames = 0;
        // "frames" wins when both fields are given; a null "frames" counts as absent and lets
        // "seconds" decide.
        if (args.Has("frames")) {
            auto f = args.Int("frames", 0, kMaxStepFrames);
            if (!f) return;
            frames = *f;
        } else if (args.Has("seconds")) {
            auto s = args.Number("seconds", 0.0);
            if (!s) return;
            // The fallback serves a server made for a game without a fixed step, as the web page
            // can do; StartGame already sets 0.02 under the automation option.
            double dt = engine_.config().fixedDt > 0.0 ? engine_.config().fixedDt : 0.02;
            // Rounds up to whole frames: at 0.02 a frame, 0.05 s is 2.5 and gives 3. The small
            // subtraction keeps a quotient that floating point left just above a whole number from
            // costing an extra frame, so 0.06 s gives 3, not 4.
            double count = std::ceil(*s / dt - 1e-6);
            // Compared as a double before the cast, because converting a value too large for int
            // is undefined. At 0.02 the limit is 200,000 s.
            if (count > kMaxStepFrames) {
                args.Fail(fmt::format("seconds: must lie in [0, {}], is {}", kMaxStepFrames * dt, *s));
                return;
            }
            frames = static_cast<int>(count);
        } else {
            args.Fail("missing field \"frames\" or \"seconds\"");
            return;
        }
        // A quit or stop signal ends the step early without an error; the reply then tells how far
        // the game really got.
        for (int i = 0; i < frames && !engine_.quitRequested() && !StopRequested(); ++i)
            StepFrame();
        reply["frame"] = Time::frameCount;
        reply["time"] = Time::time;
        reply["realtime"] = Time::unscaledTime;
    });

    Register("app", [this](CommandArgs& args, Reply& reply) {
        auto event = args.String("event");
        if (!event) return;
        // Whether the event wrote everything to storage: a failed save, or a pause that saved
        // nothing because the app was paused already, is not reported as saved.
        const int completed = Preferences::CompletedSaves();
        const int failed = Preferences::FailedSaves();
        // Compares with the counts taken before the event. If 4 saves were complete, a pause that
        // saves makes it 5 and gives true; a second pause leaves it at 4 and gives false.
        auto saved = [&] {
            return Preferences::FailedSaves() == failed && Preferences::CompletedSaves() > completed;
        };
        if (*event == "pause") {
            engine_.SetPaused(true);
            reply["saved"] = saved();
        } else if (*event == "resume") {
            engine_.SetPaused(false);
        } else if (*event == "quit") {
            // Quits here, not just in Run, so that the reply can still say whether the save
            // succeeded.
            engine_.Quit();
            quit_ = true;
            reply["saved"] = saved();
        } else {
            args.Fail("event: must be \"pause\", \"resume\" or \"quit\"");
        }
    });

    Register("prefs", [](CommandArgs& args, Reply& reply) {
        if (args.Has("set")) {
            const nlohmann::json* set = args.Object("set");
            if (!set) return;
            // Check every value before writing any, so a bad one changes nothing.
            for (auto it = set->begin(); it != set->end(); ++it) {
                // The path given to the reader names the offending key in the error, such as
                // "set.volume".
                JsonReader value(it.value(), "set." + it.key());
                if (it.value().is_number_integer()) {
                    value.Read<int>();
                } else if (it.value().is_number_float()) {
                    value.Read<float>();
                } else if (!it.value().is_string()) {
                    value.Fail("must be a 32-bit integer, a number or a string");
                }
                if (!value.ok()) {
                    args.Fail(value.error());
                    return;
                }
            }
            for (auto it = set->begin(); it != set->end(); ++it) {
                const auto& v = it.value();
                // The JSON spelling picks the stored type: 5 is written as an int, 5.0 as a float.
                // The casts rely on the checks in the loop above.
                if (v.is_number_integer()) {
                    Preferences::SetInt(it.key(), v.get<int>());
                } else if (v.is_number_float()) {
                    Preferences::SetFloat(it.key(), v.get<float>());
                } else {
                    Preferences::SetString(it.key(), v.get<std::string>());
                }
            }
            Preferences::Save();
        }
        reply["prefs"] = PrefsJson();
    });

    Register("profile", [](CommandArgs& args, Reply& reply) {
        if (!UserData::current) {
            args.Fail("no profile is loaded yet");
            return;
        }
        if (args.Has("set")) {
            const nlohmann::json* set = args.Object("set");
            if (!set) return;
            // The names `set` may use. An unknown one is refused by name before anything is
            // applied, so a new profile field has to be added here before it can be set.
            static const char* const kFields[] = {"activeCount",
                                                  "name",
                                                  "level",
                                                  "coin",
                                                  "dayActive",
                                                  "session",
                                                  "fullAdsCount",
                                                  "rewardAdsCount",
                                                  "rated",
                                                  "lastActiveTime",
                                                  "rewardedAdCounters",
                                                  "tempData"};
            for (auto it = set->begin(); it != set->end(); ++it) {
                if (std::find(std::begin(kFields), std::end(kFields), it.key()) == std::end(kFields)) {
                    args.Fail("profile has no field \"" + it.key() + "\"");
                    return;
                }
            }
            // With returns a separate result, so a bad value leaves the current profile as it was.
            // The assignment below goes through the pointer, replacing the contents of the same
            // object.
            ReadResult<UserData> next = UserData::current->With(*set);
            if (!next) {
                args.Fail("profile: " + next.error());
                return;
            }
            *UserData::current = std::move(next).value();
        }
        reply["profile"] = UserData::current->ToJsonValue();
    });

    Register("log", [this](CommandArgs&, Reply& reply) {
        auto lines = nlohmann::ordered_json::array();
        for (const auto& line : log_->Take()) {
            nlohmann::ordered_json l;
            l["level"] = LogLevelName(line.level);
            l["text"] = line.text;
            lines.push_back(std::move(l));
        }
        reply["lines"] = std::move(lines);
    });
}

}  // namespace peekaboo
