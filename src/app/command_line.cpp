#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>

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

namespace App {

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
        std::string what = e.what();
        for (char& c : what) {
            if (c == '\n') c = ' ';
        }
        std::fprintf(stderr, "roperumble: %s; usage: roperumble [--help] [--version] [COMMAND]\n",
                     what.c_str());
        return 2;
    }
    return std::nullopt;
}

int CommandLine::Run() {
    if (impl_->action) return impl_->action();
    return impl_->play();  // no command named: the game
}

}  // namespace App
