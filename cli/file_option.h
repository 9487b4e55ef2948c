#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace vantrel {
namespace cli {

// Adds the option `name` taking a FILE: its text goes to `path` and `given`
// becomes true, so that an explicitly empty path still counts as given.
// `path` and `given` must live as long as `command` parses.
inline CLI::Option* AddFileOption(CLI::App* command, const std::string& name, std::string& path, bool& given,
                                  const std::string& help) {
  return command
      ->add_option_function<std::string>(
          name,
          [&path, &given](const std::string& text) {
            path = text;
            given = true;
          },
          help)
      ->type_name("FILE");
}

}  // namespace cli
}  // namespace vantrel
