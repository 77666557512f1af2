// roperumble: the game, its headless simulation and the designers' tools in one program.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>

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

#ifndef RR_VERSION
#define RR_VERSION "0.0.0"
#endif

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
    App::AddReplayCommand(cli, common, action);
    App::AddIconCommand(cli, action);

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
    if (action) return action();
    return play();  // no command named: the game
}
