#pragma once

namespace vantrel {
namespace cli {

// Puts /dev/null on each closed standard descriptor (0, 1, 2), opened so that
// using it fails: read-only for output, write-only for input. A file the tool
// opens then never lands on descriptor 1, where it would be taken for
// standard output, and a write to a closed standard output still fails with
// its own reason. On Windows it does nothing: there a closed standard output
// already fails its writes.
void HoldClosedStandardDescriptors();

}  // namespace cli
}  // namespace vantrel
