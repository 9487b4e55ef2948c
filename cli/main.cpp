#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <vector>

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
  app.set_version_flag("--version", "vantrel " VANTREL_VERSION, "print the version and exit");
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
  AddBestFitCommand(app, options);
  AddToolPointCommand(app, options);
  AddAxisAnglesCommand(app, options);
  AddForwardCommand(app, options);
  for (CLI::App* command : app.get_subcommands({})) {
    std::vector<CLI::App*> pending{command};
    while (!pending.empty()) {
      CLI::App* sub = pending.back();
      pending.pop_back();
      sub->footer(sub->get_footer() + "\nEvery command also takes --json and --precision N.");
      for (CLI::App* inner : sub->get_subcommands({})) pending.push_back(inner);
    }
  }

  try {
    // A mistyped command would otherwise only be told as a missing one.
    const CLI::App* current = &app;
    for (int i = 1; i < argc; ++i) {
      const std::string word = argv[i];
      if (word == "--precision") {
        ++i;
        continue;
      }
      if (word.empty() || word[0] == '-') continue;
      const CLI::App* next = nullptr;
      for (const CLI::App* command : current->get_subcommands({})) {
        if (command->check_name(word)) next = command;
      }
      if (next == nullptr) throw InputError("unknown command '" + word + "'; run 'vantrel --help' for the commands");
      current = next;
      if (current->get_subcommands({}).empty()) break;
    }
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
