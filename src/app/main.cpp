// roperumble: the game, its headless simulation and the designers' tools in one program.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/balance_command.h"
#include "app/command.h"
#include "app/data_command.h"
#include "app/play_command.h"
#include "app/sandbox_command.h"
#include "app/shot_command.h"
#include "app/sim_command.h"
#include "app/window_game.h"

#ifndef RR_VERSION
#define RR_VERSION "0.0.0"
#endif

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
    const auto commands = deepest.get_subcommands([](const CLI::App*) { return true; });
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

int main(int argc, char** argv) {
    CLI::App cli{"Rope Rumble: a turn-based artillery duel between monsters hanging from ropes",
                 "roperumble"};
    cli.set_version_flag("--version", "roperumble " RR_VERSION);
    App::CommonOptions common;
    App::AddCommonOptions(cli, common);
    App::CommandAction action;
    App::AddDataCommand(cli, common, action);
    App::CommandAction play;
    App::AddPlayCommand(cli, common, action, play);
    App::AddShotCommand(cli, common, action);
    App::AddSandboxCommand(cli, common, action, App::OpenGameWindow);
    App::AddSimCommand(cli, common, action);
    App::AddBalanceCommand(cli, common, action);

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
                     ParseErrorText(cli, e).c_str());
        return 2;
    }
    if (action) return action();
    return play();  // no command named: the game
}
