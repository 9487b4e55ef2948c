#pragma once

namespace vantrel {

/// The process-wide pseudo-random source: integers from 0 to 32767. Library code
/// never seeds it; draws from several threads are free of data races.
int NextRandomInteger();

/// Restarts the sequence; for tests and hosts that want repeatable draws.
void SeedRandomSource(unsigned int seed);

}  // namespace vantrel
