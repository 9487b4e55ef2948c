#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/command_errors.h"
#include "cli/library_messages.h"
#include "cli/number_list.h"
#include "cli/standard_descriptors.h"
#include "cli/process_setup.h"
#include "cli/shown_text.h"

namespace {

using namespace vantrel::cli;

const char* const kExitStatusText =
    "Exit status:\n"
    "  0  the answer is on standard output\n"
    "  1  the geometry gives no answer (out of reach, an undetermined tool point), or output could not be written\n"
    "  2  bad input: nothing is written to standard output (pose lists: the lines before the bad one are)\n"
    "  3  with --strict: an answer that fails its check (a pair beyond the threshold, an axis outside its limits,\n"
    "     points that span no plane); the answer is still written";

// Options of the application itself that take a value.
bool TakesValue(const std::string& word) {
  return word == "--precision" || word == "--max-input-bytes" || word == "--messages";
}

// Whether `word` names an option of `app`, or of a command below it, that takes a FILE.
bool OptionTakesFile(const CLI::App& app, const std::string& word) {
  const CLI::Option* option = app.get_option_no_throw(word);
  if (option != nullptr) return option->get_type_name() == "FILE";
  for (const CLI::App* command : app.get_subcommands({})) {
    if (OptionTakesFile(*command, word)) return true;
  }
  return false;
}

// "-.5,0,0,0,0,0" reads as a number list, not as an option: the parser only
// treats a '-' followed by a digit as a number, so such a word gains a 0. Only
// where a number is meant: a whole number list of the grammar, before "--"
// and not the value of a file option, so that a file "-.5.csv" stays itself.
std::vector<std::string> Arguments(const CLI::App& app, int argc, char** argv) {
  std::vector<std::string> words;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (word == "--") optionsEnded = true;
    if (!optionsEnded && word.size() > 2 && word[0] == '-' && word[1] == '.' && word[2] >= '0' && word[2] <= '9' &&
        IsNumberList(word) && !(i > 1 && OptionTakesFile(app, argv[i - 1]))) {
      word.insert(1, "0");
    }
    words.push_back(word);
  }
  return words;
}

// A mistyped command would otherwise only be told as a missing one.
void CheckCommandWords(const CLI::App& app, const std::vector<std::string>& words) {
  // Follows the words down the command tree, so each word is looked up among the commands of the
  // level reached so far.
  const CLI::App* current = &app;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // Without this, the 3 of "--precision 3" would be looked up as a command. The form
    // "--precision=3" is one word and is passed over below.
    if (TakesValue(word)) {
      ++i;
      continue;
    }
    if (word.empty() || word[0] == '-') continue;
    const CLI::App* next = nullptr;
    // With an empty filter CLI11 lists all commands of this level; without an argument it would
    // list only those already parsed.
    for (const CLI::App* command : current->get_subcommands({})) {
      if (command->check_name(word)) next = command;
    }
    if (next == nullptr) throw InputError("unknown command '" + word + "'; run 'vantrel --help' for the commands");
    current = next;
    // A command without commands below it takes the remaining words as its own arguments.
    if (current->get_subcommands({}).empty()) break;
  }
}

// Flushes standard output; false, with a message, when it could not be written.
bool FlushStandardOutput() {
  // Output may sit in the buffer until now, so a full disk can first show here. A stream that
  // failed earlier stays failed and is caught as well.
  std::cout.flush();
  if (std::cout) return true;
  std::cerr << "vantrel: error: cannot write standard output (" << std::strerror(errno) << ")" << std::endl;
  return false;
}

// Whether `word` names an option of `app`, or of a command below it, that takes a value.
bool OptionTakesValue(const CLI::App& app, const std::string& word) {
  const CLI::Option* option = app.get_option_no_throw(word);
  // A flag has type size 0 and takes no value.
  if (option != nullptr) return option->get_type_size() != 0;
  for (const CLI::App* command : app.get_subcommands({})) {
    if (OptionTakesValue(*command, word)) return true;
  }
  return false;
}

// A list of numbers that starts with a minus sign and a letter ("-inf,0,0")
// would reach the parser as an unknown option; it is a value, so the number
// grammar names its fault.
void CheckMinusWords(const CLI::App& app, const std::vector<std::string>& words) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--") return;
    if (word.size() < 2 || word[0] != '-' || word[1] == '-') continue;
    if (i > 0 && OptionTakesValue(app, words[i - 1])) continue;
    // A file name such as "-.5.csv" would reach the parser as an unknown option.
    if (word.size() > 2 && word[1] == '.' && word[2] >= '0' && word[2] <= '9' && !IsNumberList(word)) {
      throw InputError("'" + word + "' is neither numbers nor an option; give a file name that starts with '-' after " +
                       "'--' or as './" + word + "'");
    }
    if (word.find(',') == std::string::npos) continue;
    ParseNumberList(word, "argument " + QuotedText(word));
  }
}

int Run(int argc, char** argv) {
  ReportLibraryMessagesAsWarnings();
  vantrel::SetMessageLanguage(vantrel::MessageLanguage::kEnglish);

  CommonOptions options;
  CLI::App app("vantrel: robot pose geometry from the command line", "vantrel");
  app.require_subcommand(1);
  app.fallthrough();
  app.set_version_flag("--version", "vantrel " VANTREL_VERSION, "print the version and exit");
  app.add_flag("--json", options.json, "write the result as JSON");
  app.add_option_function<std::string>(
      "--precision",
      [&options](const std::string& text) {
        options.precision = ParseWholeNumber(text, "--precision", 0, 17);
        options.precisionGiven = true;
      },
      "decimals in the table output (default 6); pose lists: round to N decimals instead of the shortest exact text")
      ->type_name("N");
  app.add_flag("--strict", options.strict, "exit with status 3 when an answer fails its check (see Exit status)");
  app.add_option_function<std::string>(
      "--max-input-bytes",
      [&options](const std::string& text) {
        options.inputLimit = static_cast<std::size_t>(ParseWholeNumber(text, "--max-input-bytes", 1, 999999999));
      },
      "largest whole-file input (point pairs, poses, arm description) in bytes, 1 to 999999999 (default 16777216)")
      ->type_name("N");
  app.add_option_function<std::string>(
      "--messages",
      [](const std::string& text) {
        if (text != "en" && text != "de") throw InputError("--messages: '" + text + "' is not a language; use en or de");
        vantrel::SetMessageLanguage(text == "de" ? vantrel::MessageLanguage::kGerman : vantrel::MessageLanguage::kEnglish);
      },
      "language of the library's reports on standard error: en (default) or de (the library's own texts)")
      ->type_name("LANG");
  app.footer(std::string("Examples:\n"
                         "  vantrel shift base 100,0,0,90,0,0 10,0,0,0,0,0\n"
                         "  vantrel base-from-points 0,0,0 100,0,0 0,100,0 --json\n"
                         "Run 'vantrel COMMAND --help' for the arguments of a command.\n\n") +
             kExitStatusText);

  AddShiftCommand(app, options);
  AddBaseFromPointsCommand(app, options);
  AddBestFitCommand(app, options);
  AddToolPointCommand(app, options);
  AddAxisAnglesCommand(app, options);
  AddForwardCommand(app, options);
  AddPoseAlgebraCommands(app, options);
  AddHandEyeCommand(app, options);
  AddRotationFormCommands(app, options);
  AddCheckMoveCommand(app, options);
  for (CLI::App* command : app.get_subcommands({})) {
    std::vector<CLI::App*> pending{command};
    while (!pending.empty()) {
      CLI::App* sub = pending.back();
      pending.pop_back();
      sub->footer(sub->get_footer() +
                  "\nEvery command also takes --json, --precision N, --strict, --max-input-bytes N and --messages LANG.\n\n" +
                  kExitStatusText);
      for (CLI::App* inner : sub->get_subcommands({})) pending.push_back(inner);
    }
  }

  std::vector<std::string> words = Arguments(app, argc, argv);
  try {
    CheckCommandWords(app, words);
    CheckMinusWords(app, words);
    std::vector<std::string> reversed(words.rbegin(), words.rend());
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      // --help and --version: a failed write counts here too.
      const int status = app.exit(e);
      return FlushStandardOutput() ? status : kExitRefused;
    }
    std::cerr << "vantrel: " << e.what() << "\n";
    std::cerr << "Run 'vantrel --help' (or 'vantrel COMMAND --help') for usage." << std::endl;
    return kExitBadInput;
  }

  if (!FlushStandardOutput()) return kExitRefused;
  if (options.strict && !StrictViolation().empty()) {
    std::cerr << "vantrel: strict: " << StrictViolation() << std::endl;
    return kExitStrict;
  }
  return kExitAnswer;
}

}  // namespace

int main(int argc, char** argv) {
  HoldClosedStandardDescriptors();
  PrepareProcess(&argc, &argv);
  // Every failure ends in a status and a message, never in an abort.
  try {
    return Run(argc, argv);
  } catch (const InputError& e) {
    std::cerr << "vantrel: error: " << e.what() << std::endl;
    return kExitBadInput;
  } catch (const GeometricRefusal& e) {
    std::cerr << "vantrel: refused: " << e.what() << std::endl;
    return kExitRefused;
  } catch (const WriteError& e) {
    std::cerr << "vantrel: error: " << e.what() << std::endl;
    return kExitRefused;
  } catch (const nlohmann::json::exception& e) {
    std::cerr << "vantrel: error: " << e.what() << std::endl;
    return kExitBadInput;
  } catch (const std::bad_alloc&) {
    std::cerr << "vantrel: error: out of memory; the input is too large" << std::endl;
    return kExitBadInput;
  } catch (const std::exception& e) {
    std::cerr << "vantrel: error: " << e.what() << std::endl;
    return kExitBadInput;
  } catch (...) {
    std::cerr << "vantrel: error: an unexpected failure" << std::endl;
    return kExitBadInput;
  }
}
