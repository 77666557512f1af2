#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "app/balance_command.h"
#include "app/command.h"
#include "app/data_command.h"
#include "app/icon_command.h"
#include "app/play_command.h"
#include "app/replay_command.h"
#include "app/sandbox_command.h"
#include "app/shot_command.h"
#include "app/sim_command.h"
#include "app/window_game.h"
#include "engine/io/output_file.h"
#include "engine/log/long_line.h"

namespace App {

namespace {

// The deepest command the parse reached ("data" in `roperumble data bogus`).
const CLI::App& DeepestCommand(const CLI::App& app) {
    for (const CLI::App* sub : app.get_subcommands()) return DeepestCommand(*sub);
    return app;
}

// CLI11's own words for two mistakes say too little: a command it does not know under one that
// needs a command ("data bogus") is only "A subcommand is required", and unexpected arguments
// are listed last one first. Everything else keeps CLI11's text.
std::string ParseErrorText(const CLI::App& cli, const CLI::ParseError& e) {
    const std::vector<std::string> extras = cli.remaining(true);
    const CLI::App& deepest = DeepestCommand(cli);
    // Hidden commands (an empty group: build tools such as `icon`) stay out of the list.
    const auto commands =
        deepest.get_subcommands([](const CLI::App* c) { return !c->get_group().empty(); });
    if (!extras.empty() && !commands.empty() && extras.front().rfind('-', 0) != 0) {
        std::string names;
        for (const CLI::App* c : commands) names += (names.empty() ? "" : ", ") + c->get_name();
        const std::string where = &deepest == &cli ? "" : deepest.get_name() + " ";
        return "unknown " + where + "command '" + extras.front() + "' (the " + where +
               "commands are " + names + ")";
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&e) && !extras.empty()) {
        std::string list;
        for (const std::string& a : extras) list += (list.empty() ? "'" : " '") + a + "'";
        return std::string(extras.size() > 1 ? "unexpected arguments: " : "unexpected argument: ") +
               list;
    }
    std::string what = e.what();
    for (char& c : what) {
        if (c == '\n') c = ' ';
    }
    return what;
}

}  // namespace

struct CommandLine::Impl {
    CLI::App cli{"Rope Rumble: a turn-based artillery duel between monsters hanging from ropes",
                 "roperumble"};
    CommonOptions common;
    CommandAction action;
    CommandAction play;
};

CommandLine::CommandLine(const std::string& version) : impl_(std::make_unique<Impl>()) {
    CLI::App& cli = impl_->cli;
    cli.set_version_flag("--version", "roperumble " + version);
    AddCommonOptions(cli, impl_->common);
    AddDataCommand(cli, impl_->common, impl_->action);
    AddPlayCommand(cli, impl_->common, impl_->action, impl_->play);
    AddShotCommand(cli, impl_->common, impl_->action);
    AddSandboxCommand(cli, impl_->common, impl_->action, OpenGameWindow);
    AddSimCommand(cli, impl_->common, impl_->action);
    AddBalanceCommand(cli, impl_->common, impl_->action);
    AddReplayCommand(cli, impl_->common, impl_->action);
    AddIconCommand(cli, impl_->action);
}

CommandLine::~CommandLine() = default;

std::optional<int> CommandLine::Parse(int argc, const char* const* argv) {
    CLI::App& cli = impl_->cli;
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // One usage line, exit 2: bad input never gets a stack of help text.
        std::fprintf(stderr, "roperumble: %s; usage: roperumble [--help] [--version] [COMMAND]\n",
                     Engine::ElideLongLine(ParseErrorText(cli, e)).c_str());
        return 2;
    }
    return std::nullopt;
}

int CommandLine::Run() {
    Engine::IgnoreFileSizeSignal();
    if (impl_->action) return impl_->action();
    return impl_->play();  // no command named: the game
}

}  // namespace App
