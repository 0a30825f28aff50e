// Builds the global tables of every module once, in a fixed order, before
// any phase runs. Each module fills its own tables from its data arrays.
#pragma once

namespace NStart {
// Idempotent: the first call fills every table, later calls do nothing.
void vfnStartup();
}  // namespace NStart
