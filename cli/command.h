#pragma once

#include <CLI/CLI.hpp>

#include "cli/output_format.h"

namespace vantrel {
namespace cli {

// Each subcommand registers itself on the application (command_registration.cpp);
// its callback reads `options` when it runs, after the whole command line is
// parsed.
void AddShiftCommand(CLI::App& app, const CommonOptions& options);
void AddBaseFromPointsCommand(CLI::App& app, const CommonOptions& options);
void AddAxisAnglesCommand(CLI::App& app, const CommonOptions& options);
void AddForwardCommand(CLI::App& app, const CommonOptions& options);
void AddBestFitCommand(CLI::App& app, const CommonOptions& options);
void AddToolPointCommand(CLI::App& app, const CommonOptions& options);
// compose, invert, transform-points, matrix and pose.
void AddPoseAlgebraCommands(CLI::App& app, const CommonOptions& options);
// hand-eye: AX = XB, and AX = ZB with --world.
void AddHandEyeCommand(CLI::App& app, const CommonOptions& options);
// convert, interpolate and mean.
void AddRotationFormCommands(CLI::App& app, const CommonOptions& options);
// check-move: linear and axis moves, and programs of moves, checked before they run.
void AddCheckMoveCommand(CLI::App& app, const CommonOptions& options);

}  // namespace cli
}  // namespace vantrel
