#pragma once

#include <CLI/CLI.hpp>

#include "cli/output_format.h"

namespace vantrel {
namespace cli {

// Each subcommand registers itself on the application; its callback reads
// `options` when it runs, after the whole command line is parsed.
void AddShiftCommand(CLI::App& app, const OutputOptions& options);
void AddBaseFromPointsCommand(CLI::App& app, const OutputOptions& options);
void AddAxisAnglesCommand(CLI::App& app, const OutputOptions& options);
void AddForwardCommand(CLI::App& app, const OutputOptions& options);
void AddBestFitCommand(CLI::App& app, const OutputOptions& options);
void AddToolPointCommand(CLI::App& app, const OutputOptions& options);
// compose, invert, transform-points, matrix and pose.
void AddPoseAlgebraCommands(CLI::App& app, const OutputOptions& options);
// check-move: linear and axis moves, and programs of moves, checked before they run.
void AddCheckMoveCommand(CLI::App& app, const OutputOptions& options);

}  // namespace cli
}  // namespace vantrel
