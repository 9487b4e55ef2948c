#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/command.h"
#include "cli/command_errors.h"
#include "cli/library_messages.h"

int main(int argc, char** argv) {
  using namespace vantrel::cli;
  ReportLibraryMessagesAsWarnings();

  OutputOptions options;
  CLI::App app("vantrel: robot pose geometry from the command line", "vantrel");
  app.require_subcommand(1);
  app.fallthrough();
  app.add_flag("--json", options.json, "write the result as JSON");
  app.add_option("--precision", options.precision, "decimals in the table output (default 6)")
      ->check(CLI::Range(0, 17));
  app.footer(
      "Examples:\n"
      "  vantrel shift base 100,0,0,90,0,0 10,0,0,0,0,0\n"
      "  vantrel base-from-points 0,0,0 100,0,0 0,100,0 --json\n"
      "Run 'vantrel COMMAND --help' for the arguments of a command.");

  AddShiftCommand(app, options);
  AddBaseFromPointsCommand(app, options);
  AddAxisAnglesCommand(app, options);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
    std::cerr << "vantrel: " << e.what() << "\n";
    std::cerr << "Run 'vantrel --help' (or 'vantrel COMMAND --help') for usage." << std::endl;
    return kExitBadInput;
  } catch (const InputError& e) {
    std::cerr << "vantrel: error: " << e.what() << std::endl;
    return kExitBadInput;
  } catch (const GeometricRefusal& e) {
    std::cerr << "vantrel: refused: " << e.what() << std::endl;
    return kExitRefused;
  }
  return 0;
}
